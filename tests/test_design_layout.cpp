// SPDX-License-Identifier: GPL-3.0-or-later
// A window's design as it is shown: the factor and the origin reach the controls one way, and the
// window's resize rule runs once for each client height, not once for each change of factor.
#include "design/design_layout.h"
#include "support/test_main.h"

#include <QLabel>
#include <QWidget>

namespace {

// A control that draws at the factor and keeps each factor it is told.
class Scaled : public QWidget, public DesignScaled {
public:
    using QWidget::QWidget;
    void setDesignFactor(double factor) override { told.append(factor); }
    QList<double> told;
};

} // namespace

class TestDesignLayout : public QObject {
    Q_OBJECT

private slots:
    void ruleRunsOncePerHeight();
    void factorReachesTheControls();
};

void TestDesignLayout::ruleRunsOncePerHeight()
{
    QWidget window;
    DesignLayout design(&window);
    auto* label = new QLabel(&window);
    design.place(label, 1500, 300, 1500, 600);
    QList<int> heights;
    // Anchored 1000 twips above the bottom, as a window's rule anchors its controls.
    design.setResizeRule([&](int h) {
        heights.append(h);
        design.placeAt(label, 1500, h - 1000);
    });

    design.apply(1.0, {}, 8000);
    QCOMPARE(heights, QList<int>{8000});
    QCOMPARE(label->geometry(), QRect(100, 467, 100, 40));

    // A new factor alone places the controls again where the rule put them, without the rule.
    design.apply(2.0, {}, 8000);
    QCOMPARE(heights, QList<int>{8000});
    QCOMPARE(label->geometry(), QRect(200, 933, 200, 80));

    design.apply(2.0, {}, 8000);
    QCOMPARE(heights, QList<int>{8000});

    // A new height runs it once, the factor and origin taken with it.
    design.apply(2.0, QPoint(10, 20), 9000);
    QCOMPARE(heights, (QList<int>{8000, 9000}));
    QCOMPARE(label->geometry(), QRect(210, 1087, 200, 80));
}

void TestDesignLayout::factorReachesTheControls()
{
    QWidget window;
    DesignLayout design(&window);
    auto* frame = new Scaled(&window);
    design.place(frame, 1500, 1500, 3000, 3000);
    auto* inside = new QLabel(frame);
    design.place(inside, 150, 150, 1500, 300);
    QFont font;
    font.setPointSizeF(12);
    design.setFont(inside, font);

    design.apply(1.5, QPoint(30, 40), 8505);
    QCOMPARE(frame->told, QList<double>{1.5});
    QCOMPARE(design.factor(), 1.5);
    QCOMPARE(design.origin(), QPoint(30, 40));
    // The window's own controls stand at the origin; a control inside another at its corner.
    QCOMPARE(frame->geometry(), QRect(30 + 150, 40 + 150, 300, 300));
    QCOMPARE(inside->geometry(), QRect(15, 15, 150, 30));
    QCOMPARE(inside->font().pointSizeF(), 18.0);

    design.apply(1.5, QPoint(30, 40), 8505);
    QCOMPARE(frame->told, QList<double>{1.5});
    design.apply(1.0, {}, 8505);
    QCOMPARE(frame->told, (QList<double>{1.5, 1.0}));
    QCOMPARE(inside->font().pointSizeF(), 12.0);
    QCOMPARE(frame->geometry(), QRect(100, 100, 200, 200));
}

LUMENICA_TEST_MAIN(TestDesignLayout)
#include "test_design_layout.moc"
