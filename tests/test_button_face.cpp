// SPDX-License-Identifier: GPL-3.0-or-later
// The coloured push buttons' faces, pixel for pixel as the style sheet that once painted them
// painted them (kept here as the reference): raised, pressed, with the keyboard focus, disabled,
// at the design's factors.

#include "support/test_main.h"

#include "platform/colour.h"
#include "design/focus_frame.h"
#include "platform/fonts.h"
#include "design/palette.h"

#include <QApplication>
#include <QPushButton>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

// What painted the faces before they painted themselves.
QString referenceSheet(QColor face, double factor)
{
    const int border = std::max(1, static_cast<int>(std::lround(2 * factor)));
    return QStringLiteral("QPushButton { background-color: %1; color: black; border: %4px outset %2; outline: none; }"
                          "QPushButton:pressed { border-style: inset; }"
                          "QPushButton:focus { border: %4px solid %3; }")
        .arg(face.name(), face.darker(130).name(), focusFrameColour().name())
        .arg(border);
}

QImage rgb(const QImage& img) { return img.convertToFormat(QImage::Format_RGB32); }

} // namespace

class TestButtonFace : public QObject {
    Q_OBJECT

private slots:
    // As every window does before it builds its controls: on Windows this also settles the
    // application's font, which the reference's style sheet would otherwise take up late.
    void initTestCase() { fonts::installSubstitution(); }
    void paintsAsTheStyleSheetDid_data();
    void paintsAsTheStyleSheetDid();
    void followsTheFactor();
};

void TestButtonFace::paintsAsTheStyleSheetDid_data()
{
    QTest::addColumn<double>("factor");
    QTest::addColumn<QColor>("face");
    QTest::addColumn<QString>("caption");
    const QColor pink(255, 192, 192), yellow(255, 255, 192);
    for (double factor : {1.0, 1.25, 1.5, 1.75, 2.0, 3.0}) {
        QTest::addRow("«Пуск» at %g", factor) << factor << pink << QStringLiteral("Пуск");
        QTest::addRow("«Очистить» at %g", factor) << factor << yellow << QStringLiteral("Очистить экран");
    }
}

void TestButtonFace::paintsAsTheStyleSheetDid()
{
    QFETCH(double, factor);
    QFETCH(QColor, face);
    QFETCH(QString, caption);
    QWidget window;
    window.resize(400 * factor, 200 * factor);
    auto* painted = new QPushButton(caption, &window);
    auto* reference = new QPushButton(caption, &window);
    for (QPushButton* b : {painted, reference}) {
        b->setFont(fonts::scaled(fonts::designed(13.5), factor));
        b->setFocusPolicy(Qt::StrongFocus);
        b->setAutoDefault(false);
    }
    const QSize size(static_cast<int>(129 * factor), static_cast<int>(41 * factor));
    painted->setGeometry(QRect(QPoint(10, 10), size));
    reference->setGeometry(QRect(QPoint(10, 20 + size.height()), size));
    setButtonFaceColour(painted, colour::fromQRgb(face.rgb()), factor);
    reference->setStyleSheet(referenceSheet(face, factor));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    auto compare = [&](const char* state) {
        const QImage a = rgb(painted->grab().toImage());
        const QImage b = rgb(reference->grab().toImage());
        QVERIFY2(a == b, state);
    };
    window.setFocus();
    compare("raised");
    for (QPushButton* b : {painted, reference})
        b->setDown(true);
    compare("pressed");
    for (QPushButton* b : {painted, reference})
        b->setDown(false);
    // The focus frame, and pressed with the focus.
    painted->setFocus();
    QVERIFY(painted->hasFocus());
    const QImage focusedPainted = rgb(painted->grab().toImage());
    painted->setDown(true);
    const QImage downPainted = rgb(painted->grab().toImage());
    painted->setDown(false);
    reference->setFocus();
    QVERIFY(reference->hasFocus());
    QCOMPARE(focusedPainted, rgb(reference->grab().toImage()));
    reference->setDown(true);
    QCOMPARE(downPainted, rgb(reference->grab().toImage()));
    reference->setDown(false);
    window.setFocus();
    for (QPushButton* b : {painted, reference})
        b->setEnabled(false);
    compare("disabled");
}

void TestButtonFace::followsTheFactor()
{
    // Set again at another factor, the one face widens its border.
    QWidget window;
    auto* b = new QPushButton(QStringLiteral("Пуск"), &window);
    b->setGeometry(10, 10, 200, 60);
    const QColor face(255, 192, 192);
    setButtonFaceColour(b, colour::fromQRgb(face.rgb()), 1.0);
    setButtonFaceColour(b, colour::fromQRgb(face.rgb()), 2.0);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QImage img = rgb(b->grab().toImage());
    QVERIFY(img.pixelColor(3, 30) != face);
    QCOMPARE(img.pixelColor(4, 30), face);
    QCOMPARE(b->children().size(), 1);
}

LUMENICA_TEST_MAIN(TestButtonFace)
#include "test_button_face.moc"
