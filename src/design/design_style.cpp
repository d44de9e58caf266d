// SPDX-License-Identifier: GPL-3.0-or-later
#include "design/design_style.h"

#include <QApplication>
#include <QHash>
#include <QLinearGradient>
#include <QPainter>
#include <QTransform>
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
// scroll bar is drawn whole at the factor, its arrow buttons too, and their arrows in proportion. Fusion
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
        if (control != CC_ScrollBar || !bar || inDesign_) {
            QProxyStyle::drawComplexControl(control, option, painter, widget);
            return;
        }
        const double f = widget ? factorOf(widget) : 1.0;
        QStyleOptionSlider designed = *bar;
        designed.rect = designRect(bar->rect, f);
        painter->save();
        painter->translate(bar->rect.topLeft());
        painter->scale(double(bar->rect.width()) / designed.rect.width(), double(bar->rect.height()) / designed.rect.height());
        // Inside, the style works at the design's size, its own questions about parts included.
        inDesign_ = true;
        // Fusion's arrow is a pixmap of at most 8 px, drawn here at the design's size and then
        // scaled: a blurred speck in a large button. The buttons are drawn here instead, their faces
        // as Fusion draws them and their marks at the device's pixels.
        const bool ownButtons = !proxy()->styleHint(SH_ScrollBar_Transient, &designed, widget);
        QStyleOptionSlider rest = designed;
        if (ownButtons)
            rest.subControls &= ~(SC_ScrollBarSubLine | SC_ScrollBarAddLine);
        QProxyStyle::drawComplexControl(control, &rest, painter, widget);
        if (ownButtons)
            for (SubControl button : {SC_ScrollBarSubLine, SC_ScrollBarAddLine})
                if (designed.subControls & button)
                    drawArrowButton(designed, button, painter, widget);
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

    // One arrow button of `bar` (at the design's size, under the painter that scales it): the face
    // and its lines as Fusion draws them, then the mark.
    void drawArrowButton(const QStyleOptionSlider& bar, SubControl button, QPainter* painter, const QWidget* widget) const
    {
        const bool horizontal = bar.orientation == Qt::Horizontal;
        const bool leftToRight = bar.direction == Qt::LeftToRight;
        const bool sub = button == SC_ScrollBarSubLine;
        const QRect r = subControlRect(CC_ScrollBar, &bar, button, widget);
        const QRect slider = subControlRect(CC_ScrollBar, &bar, SC_ScrollBarSlider, widget);

        // Fusion's colours for a bar's parts, from the bar's palette.
        QColor face = bar.palette.button().color();
        face = face.lighter(100 + std::max(1, (180 - qGray(face.rgb())) / 6));
        face.setHsv(face.hue(), static_cast<int>(face.saturation() * 0.75), face.value());
        const QColor faceLight = face.lighter(118);
        QColor outline = bar.palette.window().style() == Qt::TexturePattern ? QColor(0, 0, 0, 160)
                                                                             : bar.palette.window().color().darker(140);
        outline.setAlpha(180);
        const QColor innerLine(255, 255, 255, 30);
        // Across the bar, as its handle.
        QLinearGradient plain = horizontal ? QLinearGradient(slider.center().x(), slider.top(), slider.center().x(), slider.bottom())
                                           : QLinearGradient(slider.left(), slider.center().y(), slider.right(), slider.center().y());
        QLinearGradient lit = plain;
        plain.setColorAt(0, face.lighter(108));
        plain.setColorAt(1, face);
        lit.setColorAt(0, faceLight.darker(102));
        lit.setColorAt(1, face.lighter(102));
        auto mixed = [](const QColor& a, const QColor& b, int percentOfA) {
            QColor c = a;
            c.setRed((a.red() * percentOfA) / 100 + (b.red() * (100 - percentOfA)) / 100);
            c.setGreen((a.green() * percentOfA) / 100 + (b.green() * (100 - percentOfA)) / 100);
            c.setBlue((a.blue() * percentOfA) / 100 + (b.blue() * (100 - percentOfA)) / 100);
            return c;
        };

        const bool active = bar.activeSubControls & button;
        const bool pressed = active && (bar.state & State_Sunken);
        painter->save();
        if (pressed)
            painter->setBrush(face);
        else if (active)
            painter->setBrush(sub ? QBrush(lit) : QBrush(mixed(faceLight, face, 40)));
        else
            painter->setBrush(plain);
        painter->setPen(Qt::NoPen);
        painter->drawRect(r.adjusted(horizontal ? 0 : 1, horizontal ? 1 : 0, 0, 0));

        // The line between the button and the groove, along the handle's side.
        painter->setPen(QPen(outline, 1));
        if (bar.state & State_Horizontal) {
            const int x = sub == leftToRight ? r.right() : r.left();
            painter->drawLine(QPoint(x, slider.top()), QPoint(x, slider.bottom()));
        } else {
            const int y = sub ? r.bottom() : r.top();
            painter->drawLine(QPoint(slider.left(), y), QPoint(slider.right(), y));
        }
        const QRect inner = sub ? r.adjusted(horizontal ? 0 : 1, horizontal ? 1 : 0, horizontal ? -2 : -1, horizontal ? -1 : -2)
                                : r.adjusted(1, 1, -1, -1);
        painter->setPen(innerLine);
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(inner);

        Qt::ArrowType points = sub ? Qt::UpArrow : Qt::DownArrow;
        if (bar.state & State_Horizontal)
            points = (sub == leftToRight) ? Qt::LeftArrow : Qt::RightArrow;
        QColor ink = bar.palette.windowText().color();
        ink.setAlpha(160);
        drawMark(points, r, ink, painter);
        painter->restore();
    }

    // A solid triangle in the middle of `button` (in the painter's coordinates), pointing `points`:
    // a quarter of the button deep and half of it wide, as a desktop scroll bar's arrow, in whole
    // device pixels so that it is as sharp at every factor, each line one pixel shorter at both
    // ends than the one before.
    static void drawMark(Qt::ArrowType points, const QRect& button, const QColor& ink, QPainter* painter)
    {
        const QTransform toDevice = painter->deviceTransform();
        const QRectF shown = toDevice.mapRect(QRectF(button));
        const int left = static_cast<int>(std::lround(shown.left()));
        const int top = static_cast<int>(std::lround(shown.top()));
        const int width = static_cast<int>(std::lround(shown.right())) - left;
        const int height = static_cast<int>(std::lround(shown.bottom())) - top;
        const bool across = points == Qt::LeftArrow || points == Qt::RightArrow;
        const int depth = std::max(1, static_cast<int>(std::lround(std::min(width, height) / 4.0)));
        const int base = 2 * depth - 1;
        // The triangle's box, its deep side along the arrow's direction.
        const int boxWidth = across ? depth : base;
        const int boxHeight = across ? base : depth;
        const int x0 = left + (width - boxWidth) / 2;
        const int y0 = top + (height - boxHeight) / 2;
        // From here on the painter draws in device pixels.
        painter->setWorldTransform(toDevice.inverted() * painter->worldTransform());
        painter->setRenderHint(QPainter::Antialiasing, false);
        for (int i = 0; i < depth; ++i) {
            // Line i from the tip, 2i + 1 pixels long.
            switch (points) {
            case Qt::LeftArrow:
                painter->fillRect(QRect(x0 + i, y0 + depth - 1 - i, 1, 2 * i + 1), ink);
                break;
            case Qt::RightArrow:
                painter->fillRect(QRect(x0 + depth - 1 - i, y0 + depth - 1 - i, 1, 2 * i + 1), ink);
                break;
            case Qt::UpArrow:
                painter->fillRect(QRect(x0 + depth - 1 - i, y0 + i, 2 * i + 1, 1), ink);
                break;
            default:
                painter->fillRect(QRect(x0 + depth - 1 - i, y0 + depth - 1 - i, 2 * i + 1, 1), ink);
                break;
            }
        }
    }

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
