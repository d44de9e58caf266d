// SPDX-License-Identifier: GPL-3.0-or-later
#include "design/design_style.h"

#include <QApplication>
#include <QHash>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace design_style {

namespace {

// The parts the style draws at a size of its own (a check box's square, the gap to its caption)
// grow with the design, so that a larger box is as easy to hit at the same place as at 100 %. A
// scroll bar is drawn whole at the factor, its arrow buttons and their arrows too. Fusion
// underneath on every system: the Windows styles draw a check box's square and mark, and a scroll
// bar's arrows, at a size of their own whatever the control's size.
class DesignStyle : public QProxyStyle {
public:
    DesignStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        const int base = QProxyStyle::pixelMetric(metric, option, widget);
        switch (metric) {
        case PM_IndicatorWidth:
        case PM_IndicatorHeight:
        case PM_CheckBoxLabelSpacing:
            return widget ? static_cast<int>(std::lround(base * factorOf(widget))) : base;
        case PM_ScrollBarExtent:
            // A bar taller than the style's own has square arrow buttons, as the designed slit's
            // bar had: a finger finds them.
            if (const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option))
                return std::max(base, bar->orientation == Qt::Horizontal ? bar->rect.height() : bar->rect.width());
            return base;
        default:
            return base;
        }
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override
    {
        const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
        const double f = control == CC_ScrollBar && bar && widget && !inDesign_ ? factorOf(widget) : 1.0;
        if (f == 1.0) {
            QProxyStyle::drawComplexControl(control, option, painter, widget);
            return;
        }
        QStyleOptionSlider designed = *bar;
        designed.rect = designRect(bar->rect, f);
        painter->save();
        painter->translate(bar->rect.topLeft());
        painter->scale(double(bar->rect.width()) / designed.rect.width(), double(bar->rect.height()) / designed.rect.height());
        // Inside, the style works at the design's size, its own questions about parts included.
        inDesign_ = true;
        QProxyStyle::drawComplexControl(control, &designed, painter, widget);
        inDesign_ = false;
        painter->restore();
    }

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                         const QWidget* widget) const override
    {
        const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
        const double f = control == CC_ScrollBar && bar && widget && !inDesign_ ? factorOf(widget) : 1.0;
        if (f == 1.0)
            return QProxyStyle::subControlRect(control, option, sub, widget);
        QStyleOptionSlider designed = *bar;
        designed.rect = designRect(bar->rect, f);
        const QRect r = QProxyStyle::subControlRect(control, &designed, sub, widget);
        const double sx = double(bar->rect.width()) / designed.rect.width();
        const double sy = double(bar->rect.height()) / designed.rect.height();
        auto x = [&](int v) { return bar->rect.left() + static_cast<int>(std::lround(v * sx)); };
        auto y = [&](int v) { return bar->rect.top() + static_cast<int>(std::lround(v * sy)); };
        return QRect(QPoint(x(r.left()), y(r.top())), QPoint(x(r.right() + 1) - 1, y(r.bottom() + 1) - 1));
    }

    // Each window's factor, told by its DesignLayout.
    void setFactor(const QWidget* window, double factor) { factors_[window] = factor; }
    void forget(const QWidget* window) { factors_.remove(window); }

private:
    double factorOf(const QWidget* widget) const { return factors_.value(widget->window(), 1.0); }

    QHash<const QWidget*, double> factors_;
    // Painting happens on the one thread of the windows, one control at a time.
    inline static bool inDesign_ = false;
    // The control's rectangle at the design's own size, from its corner.
    static QRect designRect(const QRect& shown, double f)
    {
        return QRect(0, 0, std::max(1, static_cast<int>(std::lround(shown.width() / f))),
                     std::max(1, static_cast<int>(std::lround(shown.height() / f))));
    }
};

} // namespace

namespace {

QPointer<DesignStyle>& instance()
{
    static QPointer<DesignStyle> style;
    return style;
}

DesignStyle* designStyle()
{
    // One for the program, owned by the application and gone with it.
    QPointer<DesignStyle>& style = instance();
    if (!style) {
        style = new DesignStyle;
        style->setParent(qApp);
    }
    return style;
}

} // namespace

QStyle* style() { return designStyle(); }

void setFactor(const QWidget* window, double factor) { designStyle()->setFactor(window, factor); }

void forget(const QWidget* window)
{
    // The style may be gone already, with the application, or never made.
    if (DesignStyle* style = instance())
        style->forget(window);
}

} // namespace design_style
