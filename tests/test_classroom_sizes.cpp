// SPDX-License-Identifier: GPL-3.0-or-later
// The main window zoomed and in full screen on a 4K panel, as a class sees it: whatever a pupil
// presses or reads grows with the window (the slit's arrows, the check boxes' squares and marks,
// the key list), under the Windows style too; a caption breaks its lines alike at every size; the
// bold captions are drawn from the bold face; and the worksheet picture shows the window without
// the marks of the keyboard focus.

#include "colour_mixing/form12.h"
#include "design/design_layout.h"
#include "design/key_help.h"
#include "support/expected_texts.h"
#include "platform/program.h"
#include "both_windows/texts.h"
#include "worksheet/window_picture.h"
#include "design/window_scale.h"
#include "spectroscope/form5.h"
#include "spectroscope/texts.h"
#include "spectrum/canvas_view.h"
#include "support/controls.h"
#include "support/test_main.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QRawFont>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionSlider>
#include <QtEndian>
#include <QPointer>
#include <QPushButton>
#include <QTextLayout>
#include <QtTest>

#include <algorithm>
#include <memory>

namespace {

struct Ink {
    QRect box; // bounding box of the pixels that count, empty when none
};

// The bounding box of the pixels of `img` inside `area` for which `counts` holds.
long perMilleOf(double zoom) { return std::lround(zoom * 1000); }

template <typename Pred>
QRect inkBox(const QImage& img, const QRect& area, Pred counts)
{
    QRect box;
    const QRect r = area.intersected(img.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (counts(img.pixel(x, y), x, y))
                box |= QRect(x, y, 1, 1);
    return box;
}

// What a pupil sees of the slit's left arrow and of Check1's square and mark.
struct Sizes {
    QRect arrowButton;
    QRect arrowMark;
    int arrowInk = 0; // its pixels
    QRect square;
    QRect mark;
};

Sizes measure(Form5& form)
{
    Sizes s;
    auto* bar = fixture::control<QScrollBar>(form, "HScroll1");
    const QStyleOptionSlider opt = fixture::barOption(bar);
    s.arrowButton = bar->style()->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarSubLine, bar);
    const QImage barImage = bar->grab().toImage();
    // The arrow is the darkest thing on its button, apart from the button's outline.
    s.arrowMark = inkBox(barImage, s.arrowButton.adjusted(2, 2, -2, -2), [&s](QRgb c, int, int) {
        const bool dark = qGray(c) < 150;
        s.arrowInk += dark ? 1 : 0;
        return dark;
    });

    auto* box = fixture::control<QCheckBox>(form, "Check1");
    QStyleOptionButton bo;
    bo.initFrom(box);
    s.square = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &bo, box);
    box->setChecked(false);
    const QImage off = box->grab().toImage();
    box->setChecked(true);
    const QImage on = box->grab().toImage();
    box->setChecked(false);
    s.mark = inkBox(on, s.square, [&off](QRgb c, int x, int y) { return c != off.pixel(x, y); });
    return s;
}

// Bands of rows holding dark ink, each with the width of its ink.
QList<int> lineWidths(const QImage& img)
{
    QList<int> widths;
    int left = -1, right = -1;
    auto close = [&] {
        if (right >= 0)
            widths.append(right - left + 1);
        left = right = -1;
    };
    for (int y = 0; y < img.height(); ++y) {
        int l = -1, r = -1;
        for (int x = 0; x < img.width(); ++x)
            if (qGray(img.pixel(x, y)) < 100) {
                if (l < 0)
                    l = x;
                r = x;
            }
        if (r < 0) {
            close();
            continue;
        }
        left = left < 0 ? l : std::min(left, l);
        right = std::max(right, r);
    }
    close();
    return widths;
}

// A line of text drawn black on white in `font` as the controls draw theirs: how much ink it
// leaves (each pixel's coverage summed) and how wide its ink runs.
struct DrawnText {
    double ink = 0;
    int width = 0;
};

DrawnText drawn(const QFont& font, const QString& text)
{
    const QFontMetrics metrics(font);
    const int margin = metrics.height();
    QImage image(metrics.horizontalAdvance(text) + 2 * margin, 3 * margin, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QPoint(margin, margin + metrics.ascent()), text);
    painter.end();
    DrawnText d;
    d.width = inkBox(image, image.rect(), [&d](QRgb c, int, int) {
        d.ink += (255 - qGray(c)) / 255.0;
        return qGray(c) < 128;
    }).width();
    return d;
}

quint16 fileWeight(const QFont& font)
{
    const QByteArray os2 = QRawFont::fromFont(font).fontTable("OS/2");
    if (os2.size() < 6)
        return 0;
    return qFromBigEndian<quint16>(os2.constData() + 4);
}

void enlarge(Form5& form, const QString& how)
{
    if (how == QLatin1String("full screen")) {
        fixture::control<QAction>(form, "fullScreen")->trigger();
    } else {
        const double zoom = how.chopped(1).toDouble() / 100;
        form.windowScale().setZoom(zoom);
    }
    QCoreApplication::processEvents();
}

std::unique_ptr<Form5> openForm()
{
    auto form = std::make_unique<Form5>();
    if (!fixture::show(*form))
        return nullptr;
    return form;
}

} // namespace

class TestClassroomSizes : public QObject {
    Q_OBJECT

private slots:
    void cleanup();
    void controlsGrow_data();
    void controlsGrow();
    void keyListGrows();
    void boldFaceIsDrawn_data();
    void boldFaceIsDrawn();
    void boldFaceDrawnAsDesigned_data() { boldFaceIsDrawn_data(); }
    void boldFaceDrawnAsDesigned();
    void captionBreaksAlike_data();
    void captionBreaksAlike();
    void captionsWholeAtEveryFactor_data();
    void captionsWholeAtEveryFactor();
    void pictureWithoutFocusMarks_data();
    void pictureWithoutFocusMarks();
    void ownTextsOneDecimalStyle();
    void documentsTitledByWhatTheyShow();
    void namesItsDesktopEntry();
    void secondCopyOpensApart_data();
    void secondCopyOpensApart();
};

void TestClassroomSizes::cleanup() { QApplication::setStyle(QStringLiteral("Fusion")); }

void TestClassroomSizes::controlsGrow_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("size");
    for (const char* style : {"Fusion", "Windows", "WindowsVista"})
        for (const char* size : {"175%", "300%", "full screen"})
            QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(style), QLatin1String(size))))
                << QString::fromLatin1(style) << QString::fromLatin1(size);
}

void TestClassroomSizes::controlsGrow()
{
    QFETCH(QString, style);
    QFETCH(QString, size);
    if (!QStyleFactory::keys().contains(style, Qt::CaseInsensitive))
        QSKIP("this Qt has no such style");
    QApplication::setStyle(style);
    auto form = openForm();
    QVERIFY(form);
    const Sizes small = measure(*form);
    QVERIFY2(!small.arrowMark.isEmpty() && !small.mark.isEmpty(), "an arrow and a check mark at 100 %");
    enlarge(*form, size);
    const double f = form->windowScale().factor();
    if (f <= 1.5)
        QSKIP("the screen is too small for this size");
    const Sizes large = measure(*form);
    auto grew = [f](int from, int to, const char* what) {
        return qPrintable(QStringLiteral("%1: %2 px at 100 %, %3 px at %4").arg(QLatin1String(what)).arg(from).arg(to).arg(f));
    };
    // Whole pixels and outlines do not grow exactly; a part that stays as it was is what fails.
    auto enough = [f](int from, int to) { return to >= 0.8 * f * from; };
    QVERIFY2(enough(small.arrowButton.width(), large.arrowButton.width()), grew(small.arrowButton.width(), large.arrowButton.width(), "arrow button"));
    QVERIFY2(large.arrowInk >= 0.6 * f * f * small.arrowInk, grew(small.arrowInk, large.arrowInk, "arrow's pixels"));
    QVERIFY2(enough(small.arrowMark.width(), large.arrowMark.width() + 1), grew(small.arrowMark.width(), large.arrowMark.width(), "arrow across"));
    QVERIFY2(enough(small.arrowMark.height(), large.arrowMark.height()), grew(small.arrowMark.height(), large.arrowMark.height(), "arrow down"));
    QVERIFY2(enough(small.square.width(), large.square.width()), grew(small.square.width(), large.square.width(), "square"));
    QVERIFY2(enough(small.mark.width(), large.mark.width()), grew(small.mark.width(), large.mark.width(), "check mark across"));
    QVERIFY2(enough(small.mark.height(), large.mark.height()), grew(small.mark.height(), large.mark.height(), "check mark down"));

    // The arrow is still where a press on it steps the slit.
    auto* bar = fixture::control<QScrollBar>(*form, "HScroll1");
    const int before = bar->value();
    fixture::clickAt(*form, bar, large.arrowButton.center());
    QCOMPARE(bar->value(), before - 1);
}

// F1's key list at full screen on the panel: its text as much larger as the screen holds.
void TestClassroomSizes::keyListGrows()
{
    auto form = openForm();
    QVERIFY(form);
    QTest::keyClick(form.get(), Qt::Key_F1);
    auto* help = form->findChild<QDialog*>(QStringLiteral("KeyHelp"));
    QVERIFY(help);
    QTRY_VERIFY(help->isVisible());
    const QSize small = help->size();
    const double smallPoints = fixture::control<QLabel>(*help, "KeyHelpText")->font().pointSizeF();
    help->reject();

    enlarge(*form, QStringLiteral("full screen"));
    QTest::keyClick(form.get(), Qt::Key_F1);
    QTRY_VERIFY(help->isVisible());
    const double points = fixture::control<QLabel>(*help, "KeyHelpText")->font().pointSizeF();
    QVERIFY2(points >= 2 * smallPoints, qPrintable(QStringLiteral("%1 pt, %2 pt at 100 %").arg(points).arg(smallPoints)));
    QVERIFY2(help->width() >= 2 * small.width() && help->height() >= 2 * small.height(),
             qPrintable(QStringLiteral("%1x%2, %3x%4 at 100 %, %5 pt").arg(help->width()).arg(help->height())
                            .arg(small.width()).arg(small.height()).arg(points)));
    const QRect room = form->screen()->availableGeometry();
    QVERIFY2(help->width() <= room.width() && help->height() <= room.height(),
             qPrintable(QStringLiteral("%1x%2 on %3x%4").arg(help->width()).arg(help->height()).arg(room.width()).arg(room.height())));
    help->reject();
}

void TestClassroomSizes::boldFaceIsDrawn_data()
{
    QTest::addColumn<QString>("control");
    for (const char* name : {"Check1", "Command3", "Label3", "Label1", "Label2"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

// The designed bold captions come from the bold face's own file (weight 700 in its OS/2 table),
// not the regular face thickened or left as it is.
void TestClassroomSizes::boldFaceIsDrawn()
{
    QFETCH(QString, control);
    auto form = openForm();
    QVERIFY(form);
    for (const char* size : {"100%", "full screen"}) {
        if (QLatin1String(size) != QLatin1String("100%"))
            enlarge(*form, QString::fromLatin1(size));
        const QFont font = fixture::control(*form, control)->font();
        QVERIFY(font.bold());
        QVERIFY2(fileWeight(font) >= 600, qPrintable(QStringLiteral("%1 at %2: %3, weight %4 in its file")
                                                      .arg(control, QLatin1String(size), QFontInfo(font).family())
                                                      .arg(fileWeight(font))));
    }
}

// The bold face drawn at the captions' sizes keeps the weight and the widths it has at ten times
// the size, where a font engine's hinting no longer moves its stems and advances: hinting that
// snaps the bold stems thin and rounds every advance up makes the captions look regular and run
// wider than they were laid out for.
void TestClassroomSizes::boldFaceDrawnAsDesigned()
{
    QFETCH(QString, control);
    auto form = openForm();
    QVERIFY(form);
    const QFont font = fixture::control(*form, control)->font();
    QFont large = font;
    large.setPointSizeF(font.pointSizeF() * 10);
    const QString line = QStringLiteral("Выберите цвет линий, которые Вы видите в спектре");
    const DrawnText small = drawn(font, line);
    const DrawnText reference = drawn(large, line);
    const double weight = small.ink / (reference.ink / 100);
    const double width = small.width / (reference.width / 10.0);
    // Drawn as designed it keeps 0.97 of the ink and its width to 0.3 %; Windows' own hinting
    // left 0.84 to 0.88 of the ink, and up to 2.5 % more width.
    QVERIFY2(weight >= 0.93, qPrintable(QStringLiteral("%1 at %2 pt: %3 of the ink").arg(control).arg(font.pointSizeF()).arg(weight)));
    QVERIFY2(std::abs(width - 1) <= 0.015, qPrintable(QStringLiteral("%1 at %2 pt: %3 of the width").arg(control).arg(font.pointSizeF()).arg(width)));
}

void TestClassroomSizes::captionBreaksAlike_data()
{
    QTest::addColumn<QString>("size");
    for (const char* size : {"125%", "150%", "175%", "200%", "250%", "300%", "full screen"})
        QTest::newRow(size) << QString::fromLatin1(size);
}

// The slit's read-out "Ширина щели каллиматора .3 мм" wraps onto two lines; at every size the
// same words stand on each, so the lines keep the proportion of their widths.
void TestClassroomSizes::captionBreaksAlike()
{
    QFETCH(QString, size);
    auto form = openForm();
    QVERIFY(form);
    auto* label2 = fixture::control<QLabel>(*form, "Label2");
    const QList<int> small = lineWidths(label2->grab().toImage());
    QCOMPARE(small.size(), 2);
    enlarge(*form, size);
    const double f = form->windowScale().factor();
    const QList<int> large = lineWidths(label2->grab().toImage());
    QCOMPARE(large.size(), 2);
    for (int i = 0; i < 2; ++i)
        QVERIFY2(std::abs(large[i] - small[i] * f) <= 0.1 * small[i] * f + 2,
                 qPrintable(QStringLiteral("line %1: %2 px, %3 px at 100 % (factor %4)").arg(i + 1).arg(large[i]).arg(small[i]).arg(f)));
}

void TestClassroomSizes::captionsWholeAtEveryFactor_data()
{
    QTest::addColumn<double>("factor");
    // Every zoom step, and factors between them.
    for (double f : {1.25, 1.5, 1.75, 2.0, 2.25, 2.5, 2.75, 3.0, 1.1, 1.3, 1.7, 2.3, 2.9})
        QTest::newRow(qPrintable(QStringLiteral("%1 %").arg(std::lround(f * 100)))) << f;
}

namespace {

// One caption as a control shows it: its lines (broken where they break at 100 %), the room
// across for them at 100 %, and the control.
struct Caption {
    QPointer<QWidget> control;
    QString text;
    QStringList lines;
};

// The lines of `text` broken in `font` within `width`, each without the blanks it broke at.
QStringList linesOf(const QString& text, const QFont& font, qreal width)
{
    QTextLayout layout(text, font);
    QTextOption wrap;
    wrap.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(wrap);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        QString t = text.mid(line.textStart(), line.textLength());
        while (!t.isEmpty() && t.back().isSpace())
            t.chop(1);
        lines.append(t);
    }
    layout.endLayout();
    return lines;
}

// Where a control's caption stands, in the control.
QRect captionRoom(QWidget* w)
{
    if (auto* box = qobject_cast<QCheckBox*>(w)) {
        QStyleOptionButton o;
        o.initFrom(box);
        o.text = box->text();
        return box->style()->subElementRect(QStyle::SE_CheckBoxContents, &o, box);
    }
    if (auto* button = qobject_cast<QPushButton*>(w)) {
        QStyleOptionButton o;
        o.initFrom(button);
        o.text = button->text();
        return button->style()->subElementRect(QStyle::SE_PushButtonContents, &o, button);
    }
    return static_cast<QLabel*>(w)->contentsRect();
}

QString captionOf(QWidget* w)
{
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        return b->text();
    return static_cast<QLabel*>(w)->text();
}

// Every caption of `window` as it stands at 100 %; those cut already there go to `cut`.
std::vector<Caption> captionsAt100(QWidget& window, QStringList* cut = nullptr)
{
    std::vector<Caption> out;
    for (QWidget* w : window.findChildren<QWidget*>()) {
        if (!qobject_cast<QLabel*>(w) && !qobject_cast<QCheckBox*>(w) && !qobject_cast<QPushButton*>(w))
            continue;
        const QString text = captionOf(w);
        if (text.isEmpty() || w->window() != &window)
            continue;
        const auto* label = qobject_cast<QLabel*>(w);
        const bool wraps = label && label->wordWrap();
        Caption c{w, text, wraps ? linesOf(text, w->font(), captionRoom(w).width()) : QStringList{text}};
        // Only what is whole at 100 % must stay whole.
        const QFontMetricsF m(w->font());
        const bool whole = std::all_of(c.lines.cbegin(), c.lines.cend(),
                                       [&](const QString& l) { return m.horizontalAdvance(l) <= captionRoom(w).width(); });
        if (whole)
            out.push_back(c);
        else if (cut)
            *cut << QStringLiteral("%1: \"%2\"").arg(w->objectName(), text);
    }
    return out;
}

// Where a wrapped label's drawn lines touch a side of its box that a line running past it runs
// past (the right one of a label aligned left, both of a centred one), the box cut them: a line
// that fits leaves that column bare (its own blank beside the side, or a glyph's bearing). What
// counts as ink differs from the label's background by over half its text's contrast.
QString inkAtTheSides(QLabel* label)
{
    const QImage shown = label->grab().toImage();
    const qreal dpr = shown.devicePixelRatio();
    const QRect box = label->contentsRect();
    const QColor back = label->palette().color(label->backgroundRole());
    const QColor fore = label->palette().color(label->foregroundRole());
    const int contrast = std::abs(qGray(fore.rgb()) - qGray(back.rgb()));
    if (contrast < 64)
        return {};
    const int left = static_cast<int>(std::floor(box.left() * dpr));
    const int right = static_cast<int>(std::ceil((box.right() + 1) * dpr)) - 1;
    const int bottom = std::min(shown.height(), static_cast<int>(std::ceil((box.bottom() + 1) * dpr)));
    const Qt::Alignment across = label->alignment() & Qt::AlignHorizontal_Mask;
    QList<int> sides;
    if (!(across & Qt::AlignRight))
        sides.append(right);
    if (!(across & Qt::AlignLeft))
        sides.append(left);
    for (int y = static_cast<int>(box.top() * dpr); y < bottom; ++y)
        for (int x : sides)
            if (std::abs(qGray(shown.pixel(x, y)) - qGray(back.rgb())) > contrast / 2)
                return QStringLiteral("ink in column %1 (of %2 to %3) at row %4").arg(x).arg(left).arg(right).arg(y);
    return {};
}

// The window, shown at `from`, would reach past its screen's available area at `factor`.
bool beyondTheScreen(QWidget* window, double from, double factor)
{
    const QMargins frame(window->geometry().left() - window->frameGeometry().left(),
                         window->geometry().top() - window->frameGeometry().top(),
                         window->frameGeometry().right() - window->geometry().right(),
                         window->frameGeometry().bottom() - window->geometry().bottom());
    const QSizeF client = QSizeF(window->size()) * (factor / from);
    const QSize room = window->screen()->availableGeometry().size().shrunkBy(frame);
    return client.width() > room.width() || client.height() > room.height();
}

} // namespace

// No caption that is whole at 100 % is cut at a larger factor: each of its lines, in the font it is
// drawn in, fits the room the control has for it, and a wrapped label's lines as drawn stay
// inside its box. Label1 with each of its long texts.
void TestClassroomSizes::captionsWholeAtEveryFactor()
{
    QFETCH(double, factor);
    auto form = openForm();
    QVERIFY(form);
    fixture::click(*form, fixture::control<QLabel>(*form, "Label5"));
    auto* mixing = form->findChild<Form12*>();
    QVERIFY(mixing);
    auto* label1 = fixture::control<QLabel>(*form, "Label1");
    // In English the program's own long texts; every English caption is whole at 100 % too, where
    // the design leaves no Russian one cut.
    const bool english = language::current() == language::Language::english;
    const QStringList label1Texts = english ? QStringList{form5_texts::prompt.toString() + form5_texts::instructionsAtStart.toString(),
                                                          form5_texts::quizInstructions.toString(),
                                                          form5_texts::instructionsAfterClear.toString()}
                                            : QStringList{expected_texts::prompt + expected_texts::instructionsAtStart,
                                                          expected_texts::quizInstructions, expected_texts::instructionsAfterClear};
    for (const QString& text : label1Texts) {
        label1->setText(text);
        for (QWidget* window : {static_cast<QWidget*>(form.get()), static_cast<QWidget*>(mixing)}) {
            auto* scale = window->findChild<WindowScale*>(QStringLiteral("windowScale"));
            scale->setZoom(1.0);
            QStringList cut;
            const std::vector<Caption> captions = captionsAt100(*window, &cut);
            if (english)
                QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));
            QVERIFY(captions.size() >= (window == mixing ? 4u : 15u));
            scale->setZoom(factor);
            if (scale->factor() != factor && beyondTheScreen(window, scale->factor(), factor)) {
                const QSize screen = window->screen()->availableGeometry().size();
                QSKIP(qPrintable(QStringLiteral("%1 at %2 % is larger than the screen's %3 x %4 px")
                                     .arg(window->objectName()).arg(std::lround(factor * 100))
                                     .arg(screen.width()).arg(screen.height())));
            }
            QCOMPARE(scale->factor(), factor);
            for (const Caption& c : captions) {
                auto* label = qobject_cast<QLabel*>(c.control.data());
                const bool wraps = label && label->wordWrap();
                const QFont font = wraps ? designedLabelFont(label) : c.control->font();
                const QFontMetricsF m(font, c.control);
                const int room = captionRoom(c.control).width();
                for (const QString& line : c.lines)
                    QVERIFY2(m.horizontalAdvance(line) <= room,
                             qPrintable(QStringLiteral("%1 at %2: \"%3\" is %4 px in %5 px")
                                            .arg(c.control->objectName()).arg(factor).arg(line)
                                            .arg(m.horizontalAdvance(line)).arg(room)));
                if (wraps) {
                    const QString cut = inkAtTheSides(label);
                    QVERIFY2(cut.isEmpty(), qPrintable(QStringLiteral("%1 at %2 drawn cut: %3").arg(c.control->objectName()).arg(factor).arg(cut)));
                }
            }
        }
    }
}

void TestClassroomSizes::pictureWithoutFocusMarks_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<bool>("cursor");
    QTest::newRow("Picture1 as opened") << QStringLiteral("Picture1") << false;
    QTest::newRow("Picture1 with the cursor") << QStringLiteral("Picture1") << true;
    QTest::newRow("HScroll1") << QStringLiteral("HScroll1") << false;
    QTest::newRow("Command3") << QStringLiteral("Command3") << false;
}

// The copied picture (the saved file and the printed page are the same picture) is the window
// without a focus frame or the keyboard cursor, wherever the focus stands; the focus and the
// cursor are where they were afterwards.
void TestClassroomSizes::pictureWithoutFocusMarks()
{
    QFETCH(QString, focus);
    QFETCH(bool, cursor);
    auto form = openForm();
    QVERIFY(form);
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    auto copy = [&] {
        QGuiApplication::clipboard()->clear();
        QTest::keyClick(form.get(), Qt::Key_C, Qt::ControlModifier);
        return QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
    };
    // Where the focus shows nowhere, the picture is the window as it is.
    QWidget* target = fixture::control(*form, focus);
    target->setFocus(Qt::OtherFocusReason);
    target->clearFocus();
    const QImage plain = copy();
    QVERIFY(!plain.isNull());
    QCOMPARE(plain, form->grab().toImage().convertToFormat(QImage::Format_RGB32));

    target->setFocus(cursor ? Qt::TabFocusReason : Qt::OtherFocusReason);
    QVERIFY(target->hasFocus());
    const QImage marked = form->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QVERIFY2(marked != plain, "the focus shows on the window");
    QCOMPARE(copy(), plain);
    QVERIFY(target->hasFocus());
    QCOMPARE(form->grab().toImage().convertToFormat(QImage::Format_RGB32), marked);
}

// The program's own texts (the key list, the printed header) write decimals one way, the point
// of the designed read-outs, so a worksheet never shows both "0.3" and "0,6".
void TestClassroomSizes::ownTextsOneDecimalStyle()
{
    auto form = openForm();
    QVERIFY(form);
    const QRegularExpression comma(QStringLiteral("\\d,\\d"));
    const QRegularExpression point(QStringLiteral("\\d\\.\\d"));
    const QString keys = key_help::text(shared_texts::keyLines);
    const QString header = window_picture::headerLine(QDateTime(QDate(2026, 12, 24), QTime(9, 5)), form->worksheetDetails(), shared_texts::worksheet);
    for (const QString& text : {keys, header}) {
        QVERIFY2(!comma.match(text).hasMatch(), qPrintable(comma.match(text).captured() + QStringLiteral(" in ") + text.left(80)));
        QVERIFY2(point.match(text).hasMatch(), qPrintable(text.left(80)));
    }
}

// A printed page or PDF is titled by what it shows, not by a window's designed caption.
void TestClassroomSizes::documentsTitledByWhatTheyShow()
{
    auto form = openForm();
    QVERIFY(form);
    QCOMPARE(window_picture::documentTitle(form.get()), QStringLiteral("Люменика — спектроскоп"));
    QTest::keyClick(form.get(), Qt::Key_F2);
    auto* mixing = form->findChild<QWidget*>(QStringLiteral("Form12"));
    QVERIFY(mixing);
    QCOMPARE(mixing->windowTitle(), QStringLiteral("Form1"));
    QCOMPARE(window_picture::documentTitle(mixing), QStringLiteral("Люменика — смешение цветов"));
}

// The running program names the desktop entry it is installed with (on Wayland its application
// id), and that entry names the window class the program's windows get.
void TestClassroomSizes::namesItsDesktopEntry()
{
    const QString before = QGuiApplication::desktopFileName();
    const QString appName = QCoreApplication::applicationName();
    program::identify(*qApp);
    const QString name = QGuiApplication::desktopFileName();
    const QDir packaging(QFileInfo(QStringLiteral(LUMENICA_CLASSROOM_SCREEN)).dir().filePath(QStringLiteral("../../packaging")));
    QFile entry(packaging.filePath(name + QStringLiteral(".desktop")));
    QVERIFY2(entry.open(QIODevice::ReadOnly | QIODevice::Text), qPrintable(entry.fileName()));
    const QString text = QString::fromUtf8(entry.readAll());
    QVERIFY2(text.contains(QStringLiteral("\nStartupWMClass=") + QCoreApplication::applicationName() + QLatin1Char('\n')),
             qPrintable(QCoreApplication::applicationName()));
    QGuiApplication::setDesktopFileName(before);
    QCoreApplication::setApplicationName(appName);
}

void TestClassroomSizes::secondCopyOpensApart_data()
{
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<bool>("sameZoom");
    QTest::addColumn<QPoint>("step"); // the whole step where there is room for it, else null
    const QMargins openbox(1, 20, 1, 5);
    QTest::newRow("1280x1024") << QRect(0, 0, 1280, 1024) << openbox << true << QPoint(32, 32);
    QTest::newRow("1366x768") << QRect(0, 0, 1366, 768) << openbox << true << QPoint(32, 32);
    // The first stands against the right edge already: the second only lower.
    QTest::newRow("1024x768") << QRect(0, 0, 1024, 768) << openbox << true << QPoint(0, 32);
    QTest::newRow("1024x600 with a task bar") << QRect(0, 0, 1024, 568) << openbox << false << QPoint();
    QTest::newRow("1024x600 bare") << QRect(0, 0, 1024, 600) << QMargins() << false << QPoint();
}

// A second copy opens a step down and to the right, framed wholly inside the screen; where the
// first fills the screen, a little smaller, so that the two never stand exactly on each other.
void TestClassroomSizes::secondCopyOpensApart()
{
    QFETCH(QRect, available);
    QFETCH(QMargins, frame);
    QFETCH(bool, sameZoom);
    QFETCH(QPoint, step);
    namespace W = window_scale;
    const QPoint designed(126, 123);
    const QSize client(1001, 567);
    const W::Opening first = W::copyOpeningPlace(designed, {}, client, frame, available);
    const W::Opening second = W::copyOpeningPlace(designed, {32, 32}, client, frame, available);
    const QPoint apart = second.clientTopLeft - first.clientTopLeft;
    QVERIFY2(apart.manhattanLength() >= 32, qPrintable(QStringLiteral("%1, %2 apart").arg(apart.x()).arg(apart.y())));
    QCOMPARE(perMilleOf(second.zoom) == perMilleOf(first.zoom), sameZoom);
    QVERIFY(second.zoom <= first.zoom);
    const QSize size(static_cast<int>(std::lround(client.width() * second.zoom)), static_cast<int>(std::lround(client.height() * second.zoom)));
    QVERIFY(available.contains(QRect(second.clientTopLeft, size).marginsAdded(frame)));
    if (!step.isNull())
        QCOMPARE(apart, step);
}

int main(int argc, char* argv[])
{
    // A 4K panel: the window's full screen there is nearly four times its size. Qt's offscreen
    // platform gets that screen whatever screen it was given; another platform keeps its own.
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty() || platform.startsWith("offscreen")) {
        const QString uhd = QFileInfo(QStringLiteral(LUMENICA_CLASSROOM_SCREEN)).dir().filePath(QStringLiteral("uhd.json"));
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + uhd.toLocal8Bit());
    }
    const language::Language lang = test_support::takeLanguage(argc, argv);
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    language::install(app, lang, language::QtTexts::leave);
    QApplication::setStyle(QStringLiteral("Fusion"));
    TestClassroomSizes tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "test_classroom_sizes.moc"
