// SPDX-License-Identifier: GPL-3.0-or-later
// The main window as it opens: its controls, texts, places, fonts, colours and focus.

#include "platform/number_text.h"
#include "spectroscope/element_boxes.h"
#include "spectroscope/form5.h"
#include "spectrum/canvas.h"
#include "spectrum/canvas_view.h"
#include "support/controls.h"
#include "support/expected_texts.h"
#include "support/test_main.h"

#include <QCheckBox>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QMap>
#include <QtTest>

namespace E = expected_texts;
using fixture::control;

// Builds the main window anew in each test function and compares it with fixed expectations, so no
// test depends on what another left behind. Qt Test runs the private slots, and a slot whose name
// ends in _data fills the rows for which its namesake then runs once each. Tests of places on
// screen, visibility, focus and drawn pixels show the window first, while those of control kinds,
// fonts and text fit read a window that was only constructed. Controls are looked up by object
// name, so renaming one in the window breaks the tests here.
class TestForm5 : public QObject {
    Q_OBJECT

    static QColor pixelOf(QWidget& top, QWidget* w, QPoint at)
    {
        // Grabs the whole window rather than the control alone, so the pixel is what a user would
        // see there, including anything stacked above the control. The point is given in the
        // control's coordinates and mapped to the window's.
        return top.grab().toImage().pixelColor(w->mapTo(&top, at));
    }

private slots:
    void controlsExistWithTheirKinds_data();
    void controlsExistWithTheirKinds();
    void startUpStateAndTexts();
    void windowAsDesigned();
    void resizeRule_data();
    void resizeRule();
    void tinyAndZeroHeightsRestore();
    void focusOrder();
    void fontsAreTheDesignedSizesInTheSubstitute();
    void designedTextsFitTheirBoxes_data();
    void designedTextsFitTheirBoxes();
    void coloursAndStacking();
    void canvasShowsThePictureAndKeepsItsDrawing();
    void picturesShowTheirFiles_data();
    void picturesShowTheirFiles();
};

void TestForm5::controlsExistWithTheirKinds_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    for (const ElementBox& box : elementBoxes)
        QTest::newRow(qPrintable(QStringLiteral("Check%1").arg(box.number))) << QStringLiteral("Check%1").arg(box.number)
                                                                              << "QCheckBox";
    // The buttons are asked for by their base class, so a change from one button class to another
    // passes as long as the new one still derives from QAbstractButton.
    for (int n = 1; n <= 4; ++n)
        QTest::newRow(qPrintable(QStringLiteral("Command%1").arg(n))) << QStringLiteral("Command%1").arg(n) << "QAbstractButton";
    for (int n = 1; n <= 5; ++n)
        QTest::newRow(qPrintable(QStringLiteral("Label%1").arg(n))) << QStringLiteral("Label%1").arg(n) << "QLabel";
    for (int n = 1; n <= 3; ++n)
        QTest::newRow(qPrintable(QStringLiteral("Image%1").arg(n))) << QStringLiteral("Image%1").arg(n) << "QLabel";
    QTest::newRow("HScroll1") << "HScroll1" << "QScrollBar";
    QTest::newRow("Picture1") << "Picture1" << "CanvasView";
    QTest::newRow("Frame1") << "Frame1" << "QGroupBox";
}

void TestForm5::controlsExistWithTheirKinds()
{
    QFETCH(QString, name);
    QFETCH(QString, kind);
    Form5 form;
    QWidget* w = form.findChild<QWidget*>(name);
    // On failure this returns from the test, which keeps the next check from dereferencing a null
    // pointer.
    QVERIFY2(w, qPrintable(name));
    // The class is checked by name through the meta-object chain, so a subclass of the wanted kind
    // passes too. On failure the message gives the class that was found.
    QVERIFY2(w->inherits(kind.toLatin1().constData()), w->metaObject()->className());
}

void TestForm5::startUpStateAndTexts()
{
    Form5 form;
    QVERIFY(fixture::show(form));
    const SpectroscopeState& s = form.state();
    QCOMPARE(s.started, false);
    QCOMPARE(s.loopActive, false);
    QCOMPARE(s.mixtureMode, false);
    QCOMPARE(s.clearPending, false);
    QCOMPARE(s.countNextPick, false);
    QCOMPARE(s.draggingAuthor, false);
    QCOMPARE(s.frameDelayFactor, 1);
    // The width is held in tenths: 3 here is the scroll bar's opening value and reads as " .3" in
    // Label2, both checked below.
    QCOMPARE(s.slitWidth, 3);
    QCOMPARE(s.pickCount, 0);
    QCOMPARE(s.texts[TextSlot::prompt], E::prompt);
    QCOMPARE(s.texts[TextSlot::instructions], E::instructionsAtStart);
    // These slots are filled by later actions such as ticking a box, so text in one of them at
    // this point would mean a handler ran while the window was opening.
    for (TextSlot slot : {TextSlot::probeColour, TextSlot::quizInstructions, TextSlot::hydrogen, TextSlot::neon,
                          TextSlot::xenon, TextSlot::answer})
        QVERIFY(s.texts[slot].isEmpty());

    QCOMPARE(control<QLabel>(form, "Label1")->text(), E::prompt + E::instructionsAtStart);
    QCOMPARE(control<QLabel>(form, "Label2")->text(), E::slit(QStringLiteral(" .3")));
    auto* label5 = control<QLabel>(form, "Label5");
    QCOMPARE(label5->text(), E::label5Title);
    // Tests the one horizontal flag, so the vertical part of the alignment may be anything.
    QVERIFY(label5->alignment() & Qt::AlignHCenter);
    QCOMPARE(control<QLabel>(form, "Label3")->text(), E::label3Designed);
    QCOMPARE(control<QLabel>(form, "Label4")->text(), E::label4Designed);
    QCOMPARE(control<QAbstractButton>(form, "Command3")->text(), E::start);
    QCOMPARE(control<QAbstractButton>(form, "Command2")->text(), E::clear);
    QCOMPARE(control<QAbstractButton>(form, "Command1")->text(), E::mixtureButton);
    // Boxes are numbered from 1 and the captions from 0: Check1 takes entry 0 and Check11 entry
    // 10.
    for (int n = 1; n <= 11; ++n)
        QCOMPARE(control<QAbstractButton>(form, QStringLiteral("Check%1").arg(n))->text(), E::boxCaptions[n - 1]);
    QCOMPARE(control<QGroupBox>(form, "Frame1")->title(), E::frame1);

    // isVisible() is true only while all the ancestors are visible as well, so these checks have a
    // meaning only because the window was shown above.
    QVERIFY(!control(form, "Command4")->isVisible());
    QVERIFY(!control(form, "Frame1")->isVisible());
    QVERIFY(control(form, "Picture1")->isVisible());
    QVERIFY(control(form, "Label3")->isVisible());
    QVERIFY(control(form, "Image1")->isVisible());
    for (const ElementBox& box : elementBoxes)
        QVERIFY(!form.elementBox(box.number)->isChecked());

    auto* scroll = control<QScrollBar>(form, "HScroll1");
    QCOMPARE(scroll->minimum(), 1);
    QCOMPARE(scroll->maximum(), 10);
    QCOMPARE(scroll->value(), 3);
    QCOMPARE(scroll->singleStep(), 1);
    // With a page step equal to the single step, a click in the bar's trough moves the slit by one
    // tenth, just as an arrow does.
    QCOMPARE(scroll->pageStep(), 1);
}

void TestForm5::windowAsDesigned()
{
    Form5 form;
    QVERIFY(fixture::show(form));
    QCOMPARE(form.windowTitle(), E::title);
    QCOMPARE(form.size(), QSize(1001, 567));
    // geometry() leaves out the window frame, so this is the corner of the client area and not of
    // the title bar.
    QCOMPARE(form.geometry().topLeft(), QPoint(126, 123));
    QVERIFY(!form.windowIcon().isNull());
    QVERIFY(form.windowIcon().availableSizes().contains(QSize(16, 16)));
    QVERIFY(form.windowIcon().availableSizes().contains(QSize(32, 32)));
    QVERIFY(!form.isMaximized());
    // The canvas takes its picture's size plus the 2-pixel border on each side.
    QCOMPARE(control(form, "Picture1")->size(), QSize(760, 237));
    QCOMPARE(control(form, "Image1")->size(), QSize(98, 26));
    // The author panel holding Image2 and Image3 has not been opened here, so their sizes must
    // already be right before the panel first shows.
    QCOMPARE(control(form, "Image2")->size(), QSize(115, 140));
    QCOMPARE(control(form, "Image3")->size(), QSize(221, 221));
    QCOMPARE(control(form, "Label1")->size(), QSize(753, 161));
    QCOMPARE(control(form, "Command3")->size(), QSize(129, 41));
}

void TestForm5::resizeRule_data()
{
    QTest::addColumn<int>("change"); // of the client height, in pixels
    // Integer division drops the fraction: at 15 twips to the pixel, 1000 twips give 66 pixels and
    // not 66.67.
    QTest::newRow("1000 twips taller") << 1000 / 15;
    QTest::newRow("one pixel taller") << 1;
    QTest::newRow("300 pixels taller") << 300;
    QTest::newRow("40 pixels lower") << -40;
}

// The controls along the bottom follow the window's bottom edge: a change of height moves each
// of them down by that change and no other way, the others (the author panel and the picture
// above it) stay, and back at the designed height every control is where it opened.
void TestForm5::resizeRule()
{
    QFETCH(int, change);
    Form5 form;
    QVERIFY(fixture::show(form));
    QStringList anchored = {QStringLiteral("Label1"), QStringLiteral("Label2"), QStringLiteral("Label3"),
                            QStringLiteral("Label4"), QStringLiteral("Label5"), QStringLiteral("HScroll1"),
                            QStringLiteral("Picture1")};
    for (const ElementBox& box : elementBoxes)
        anchored << QStringLiteral("Check%1").arg(box.number);
    for (int n = 1; n <= 4; ++n)
        anchored << QStringLiteral("Command%1").arg(n);
    QMap<QString, QPoint> opened;
    // Only direct children are recorded, because pos() is relative to the parent: a control inside
    // Frame1 would keep its position even if the whole panel moved. Unnamed children are left out
    // since they could not be looked up again by name.
    for (QWidget* w : form.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (!w->objectName().isEmpty())
            opened.insert(w->objectName(), w->pos());
    // The loops below walk the recorded controls, not this list, so a listed control that was
    // missing or nested elsewhere would otherwise go unchecked without a failure.
    for (const QString& name : anchored)
        QVERIFY2(opened.contains(name), qPrintable(name));
    // Makes sure the map also holds controls that must stay put, so that half of the rule is
    // tested as well.
    QVERIFY(opened.contains(QStringLiteral("Frame1")) && opened.contains(QStringLiteral("Image1")));

    const QSize designed = form.size();
    form.resize(designed.width(), designed.height() + change);
    // The window system may apply a new size late, so the comparison is retried while events are
    // handled instead of being made once.
    QTRY_COMPARE(form.height(), designed.height() + change);
    for (auto it = opened.cbegin(); it != opened.cend(); ++it) {
        // For a change of 66, Label1 is expected 66 pixels lower and Frame1 where it was; for -40,
        // Label1 is 40 pixels higher. The horizontal offset is zero for both kinds.
        const QPoint expected = it.value() + QPoint(0, anchored.contains(it.key()) ? change : 0);
        QVERIFY2(control(form, it.key())->pos() == expected,
                 qPrintable(QStringLiteral("%1 at %2,%3, not %4,%5").arg(it.key()).arg(control(form, it.key())->x())
                                .arg(control(form, it.key())->y()).arg(expected.x()).arg(expected.y())));
    }

    form.resize(designed);
    QTRY_COMPARE(form.size(), designed);
    // Compared exactly, so a rule that loses even one pixel on the way out and back fails here.
    for (auto it = opened.cbegin(); it != opened.cend(); ++it)
        QCOMPARE(control(form, it.key())->pos(), it.value());
}

void TestForm5::tinyAndZeroHeightsRestore()
{
    Form5 form;
    QVERIFY(fixture::show(form));
    QWidget* picture = control(form, "Picture1");
    const QPoint designed = picture->pos();
    // Heights far below the designed one would push the bottom controls above the window's top
    // edge. The sizes reached on the way are not checked, since the window system may refuse some
    // of them; what counts is that no position is lost for good.
    for (QSize s : {QSize(1001, 3), QSize(1, 1), QSize(1001, 0), QSize(2000, 2000), QSize(1001, 567)}) {
        form.resize(s);
        // Lets the events of one size be handled before the next is asked for, so that the window
        // goes through the sizes one by one.
        QCoreApplication::processEvents();
    }
    form.showMinimized();
    QCoreApplication::processEvents();
    form.showNormal();
    // The size is set again so that the final check does not rest on the geometry that
    // showNormal() happens to restore.
    form.resize(1001, 567);
    QTRY_COMPARE(form.size(), QSize(1001, 567));
    QCOMPARE(picture->pos(), designed);
}

void TestForm5::focusOrder()
{
    Form5 form;
    QVERIFY(fixture::show(form));
    form.activateWindow();
    // Without an active window QApplication::focusWidget() can be null, and the loop below calls
    // through it.
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QCOMPARE(QApplication::focusWidget(), control(form, "Picture1"));

    // Picture1 stands at both ends to prove that the chain closes: 17 entries, reached by 16
    // presses of Tab from the first.
    const QStringList designed = {"Picture1", "Check1", "Check2", "Check3", "Check4", "Command2",
                                  "HScroll1", "Check5", "Check6", "Check7", "Check8", "Check9",
                                  "Check10", "Command3", "Command1", "Check11", "Picture1"};
    // Command4 is hidden at start, so the Tab key passes over it.
    QStringList reached = {QApplication::focusWidget()->objectName()};
    for (int i = 1; i < designed.size(); ++i) {
        // The key goes to whichever control has the focus now, as a real key press would, so a
        // control that swallowed Tab would show up as a repeated name.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        reached << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(reached, designed);
}

void TestForm5::fontsAreTheDesignedSizesInTheSubstitute()
{
    Form5 form;
    const struct {
        const char* name;
        double points;
    } rows[] = {{"Label1", 13.5}, {"Label2", 12}, {"Label3", 15}, {"Label4", 13.5}, {"Label5", 13.5},
                {"Check1", 12},   {"Check10", 12}, {"Command3", 13.5}, {"Command2", 13.5}, {"Command1", 12},
                {"Command4", 12}, {"Frame1", 12}};
    for (const auto& r : rows) {
        const QFont f = control(form, r.name)->font();
        // The sizes include halves such as 13.5, which the integer pointSize() could not report.
        QCOMPARE(f.pointSizeF(), r.points);
        QVERIFY2(f.bold(), r.name);
        // QFont::family() would only repeat the name asked for; QFontInfo tells which family the
        // system really uses, so a font that failed to load is noticed.
        QCOMPARE(QFontInfo(f).family(), QStringLiteral("PT Sans"));
    }
}

void TestForm5::designedTextsFitTheirBoxes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::newRow("Label1 opening") << "Label1" << (E::prompt + E::instructionsAtStart);
    QTest::newRow("Label1 after clear") << "Label1" << (E::prompt + E::instructionsAfterClear);
    QTest::newRow("Label1 quiz") << "Label1" << E::quizInstructions;
    QTest::newRow("Label1 probe") << "Label1"
        << (E::prompt + E::instructionsAfterClear + E::probeReading(" 700", " .7", E::colour_name::violet));
    // 1.0 is the caption's number at the scroll bar's maximum, 10 tenths.
    QTest::newRow("Label2") << "Label2" << (E::slitPrefix + numberText(1.0f) + E::slitSuffix);
    QTest::newRow("Label3 running") << "Label3" << E::label3Running;
    // Six symbols make a long answer, so the fit is tested with more than the prefix; the verdict
    // row below does the same for Label4.
    QTest::newRow("Label3 answer") << "Label3" << (E::answerPrefix + "H He Na Hg Ca Mg");
    QTest::newRow("Label4 running") << "Label4" << E::label4Running;
    QTest::newRow("Label4 verdict") << "Label4" << (E::verdictPrefix + " H He Na Hg Ca Mg");
    QTest::newRow("Label5") << "Label5" << E::label5Title;
}

void TestForm5::designedTextsFitTheirBoxes()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    Form5 form;
    auto* label = control<QLabel>(form, name.toLatin1().constData());
    // The same label with room to spare below: any ink it draws past the designed height would
    // be cut off in the real one.
    QLabel roomy(text);
    roomy.setFont(label->font());
    roomy.setWordWrap(true);
    roomy.setAlignment(label->alignment());
    roomy.setPalette(label->palette());
    // Makes the copy fill itself with the palette's Window colour, which the scan below takes to
    // mean that nothing was drawn there.
    roomy.setAutoFillBackground(true);
    // The width stays the same so that the lines break at the same words; only the height grows,
    // for Label1 from 161 to 361 rows. The row numbers can be compared with the real label only
    // while the text is aligned to the top, as centred text would slide down by half the extra
    // height.
    roomy.resize(label->width(), label->height() + 200);
    const QImage img = roomy.grab().toImage();
    const QColor back = label->palette().color(QPalette::Window);
    int lowestInk = -1;
    // Rows are visited from the top down, so the last assignment leaves the lowest row with ink. A
    // pixel differing at all from the background counts, which includes the faint edges of
    // smoothed letters.
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixelColor(x, y) != back)
                lowestInk = y;
    // An empty drawing would leave -1, which the height check below would accept.
    QVERIFY2(lowestInk >= 0, "no text drawn");
    // Rows count from 0, so a label 161 pixels high has room for ink down to row 160.
    QVERIFY2(lowestInk < label->height(),
             qPrintable(QStringLiteral("%1 inks down to row %2 of %3").arg(name).arg(lowestInk).arg(label->height())));
    // No single word is wider than the box, so wrapping never cuts a word.
    const QFontMetrics fm(label->font());
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        QVERIFY2(fm.horizontalAdvance(word) <= label->width(), qPrintable(word));
}

void TestForm5::coloursAndStacking()
{
    Form5 form;
    QVERIFY(fixture::show(form));
    // The bare window, between the canvas and Label3.
    QCOMPARE(form.grab().toImage().pixelColor(782, 200), QColor(224, 224, 224));
    QWidget* label4 = control(form, "Label4");
    QWidget* label5 = control(form, "Label5");
    QCOMPARE(pixelOf(form, label5, {3, 3}), QColor(192, 255, 255));
    // Where the two overlap, Label5 lies on top.
    const QRect overlap = label4->geometry().intersected(label5->geometry());
    // Has to hold before a corner of the overlap is used, since an empty rectangle has no pixel to
    // sample.
    QVERIFY(!overlap.isEmpty());
    // bottomLeft() is still inside the rectangle, and the offset moves one pixel further in from
    // both edges.
    QCOMPARE(form.grab().toImage().pixelColor(overlap.bottomLeft() + QPoint(1, -1)), QColor(192, 255, 255));
    QCOMPARE(pixelOf(form, control(form, "Command3"), {6, 6}), QColor(255, 192, 192));
    QCOMPARE(pixelOf(form, control(form, "Command2"), {6, 6}), QColor(255, 255, 192));

    // The author panel, when shown, covers the canvas and Label1.
    QWidget* frame = control(form, "Frame1");
    frame->show();
    QWidget* top = form.childAt(frame->geometry().center());
    // childAt() returns the topmost visible child, which may be the panel or something lying on
    // it, so either one proves that the panel is in front.
    QVERIFY(top == frame || frame->isAncestorOf(top));
    const QPoint overLabel1 = control(form, "Label1")->geometry().topLeft() + QPoint(20, 20);
    // Shows first that the sampled point belongs to the panel as well as to Label1; otherwise the
    // hit test after it would say nothing about which of them is on top.
    QVERIFY(frame->geometry().contains(overLabel1));
    top = form.childAt(overLabel1);
    QVERIFY(top == frame || frame->isAncestorOf(top));
}

void TestForm5::canvasShowsThePictureAndKeepsItsDrawing()
{
    Form5 form;
    QVERIFY(fixture::show(form));
    auto* view = control<CanvasView>(form, "Picture1");
    // QImage comparison also takes the pixel format into account, so the file is converted to the
    // canvas's format before the two are compared.
    const QImage picture = QImage(QStringLiteral(":/spectrum_main.png")).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(view->canvas().image(), picture);
    // The canvas is addressed in its own scale, not in pixels. With y running from -200 at the top
    // to 200 at the bottom, -100 lies a quarter of the way down, and a quarter of 233 rows is row
    // 58.
    QCOMPARE(view->canvas().colourAt(656, -100), colour::fromQRgb(picture.pixel(view->canvas().columnOf(656), 58)));

    view->canvas().penWidth(3);
    view->canvas().plot(500, 100, colour::white);
    // Hidden, minimised and shown again: the drawing is still there.
    form.hide();
    form.showMinimized();
    form.showNormal();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QImage shown = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Cuts off the 2-pixel border: 760 by 237 less 2 on each side leaves the 756 by 233 pixels of
    // the canvas image.
    const QImage inner = shown.copy(QRect(QPoint(2, 2), QSize(756, 233)));
    QCOMPARE(inner, view->canvas().image());
    // The equality above would also hold if both images had lost the dot, so its centre is checked
    // for white on its own.
    QCOMPARE(inner.pixelColor(view->canvas().columnOf(500), view->canvas().rowOf(100)), QColor(Qt::white));
}

void TestForm5::picturesShowTheirFiles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("onThePanel");
    // Image1 lies on the window itself and is what opens the panel, so it is compared without any
    // click.
    QTest::newRow("Image1") << "Image1" << ":/image1.png" << false;
    QTest::newRow("Image2") << "Image2" << ":/image2.png" << true;
    QTest::newRow("Image3") << "Image3" << ":/image3.png" << true;
}

// The author panel's pictures are decoded only when the panel first shows; each picture must
// then be exactly its file, the first time and after the panel was closed and opened again.
void TestForm5::picturesShowTheirFiles()
{
    QFETCH(QString, name);
    QFETCH(QString, file);
    QFETCH(bool, onThePanel);
    Form5 form;
    QVERIFY(fixture::show(form));
    QWidget* picture = control(form, name);
    const QImage expected = QImage(file).convertToFormat(QImage::Format_RGB32);
    for (int opening = 0; opening < 2; ++opening) {
        if (onThePanel) {
            // A click on Image1 opens the panel, and the click on the picture at the end of the
            // round closes it. Both effects are waited for, so the second round starts from a
            // closed panel.
            fixture::click(form, control(form, "Image1"));
            QTRY_VERIFY(picture->isVisible());
        }
        QCOMPARE(picture->size(), expected.size());
        QCOMPARE(picture->grab().toImage().convertToFormat(QImage::Format_RGB32), expected);
        if (onThePanel) {
            fixture::click(form, picture);
            QTRY_VERIFY(!picture->isVisible());
        }
    }
}

// The class uses Q_OBJECT and is declared in this source file instead of a header, so its
// generated meta-object code has to be included here too.
LUMENICA_TEST_MAIN(TestForm5)
#include "test_form5.moc"
