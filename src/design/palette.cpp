// SPDX-License-Identifier: GPL-3.0-or-later
#include "design/palette.h"

#include "design/focus_frame.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPolygonF>
#include <QPalette>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>

#include <algorithm>
#include <cmath>

void setBackgroundColour(QWidget* w, ColourValue c)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, colour::toQColor(c));
    w->setPalette(pal);
    w->setAutoFillBackground(true);
}

void setTextColour(QWidget* w, ColourValue c)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, colour::toQColor(c));
    w->setPalette(pal);
}

void setLabelColours(QLabel* label, ColourValue back, ColourValue fore)
{
    setBackgroundColour(label, back);
    setTextColour(label, fore);
}

namespace {

// The face of a coloured push button, painted by the button's own paint events: the designed
// colour across it, a raised border `border` pixels wide in a darker shade of it (sunken while
// pressed), or the focus frame's colour while it has the keyboard focus, and the caption in
// black. These are exactly the pixels a style sheet of that border painted before; a style
// sheet put Qt's whole style-sheet machinery into the start-up for two buttons, about 600 KiB
// of its memory.
class ButtonFace : public QObject {
public:
    ButtonFace(QPushButton* button, QColor face, int border) : QObject(button), face_(face), border_(border)
    {
        button->installEventFilter(this);
    }

    void set(QColor face, int border)
    {
        face_ = face;
        border_ = border;
        static_cast<QWidget*>(parent())->update();
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint)
            return false;
        paint(static_cast<QPushButton*>(watched));
        return true;
    }

private:
    enum class Edge { top, right, bottom, left };
    enum class Look { raised, sunken, flat };

    // initStyleOption is protected; the button's own options, state and text included.
    struct Options : QPushButton {
        static QStyleOptionButton of(const QPushButton* b)
        {
            QStyleOptionButton o;
            (b->*(&Options::initStyleOption))(&o);
            return o;
        }
    };

    void paint(QPushButton* b) const
    {
        const QStyleOptionButton opt = Options::of(b);
        QPainter p(b);
        p.setFont(b->font());
        const QRect r = opt.rect;
        p.fillRect(r, face_);
        const bool focused = opt.state & QStyle::State_HasFocus;
        const bool down = opt.state & QStyle::State_Sunken;
        const Look look = focused ? Look::flat : down ? Look::sunken : Look::raised;
        // At 8 bits a channel, as a style sheet names colours: a shade keeps finer steps, which
        // its lighter shade would show.
        const QColor edge((focused ? focusFrameColour() : face_.darker(130)).name());
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        // The order and the corners' mitres are those of Qt's style-sheet borders: an edge of
        // another colour beside it is mitred at 45 degrees, one of the same flat colour is not.
        const qreal mitre = look == Look::flat ? 0 : border_;
        const QRectF br(r);
        drawEdge(p, br.x(), br.y() + br.height() - border_, br.x() + br.width(), br.y() + br.height(), mitre, mitre,
                 Edge::bottom, look, edge);
        drawEdge(p, br.x() + br.width() - border_, br.y(), br.x() + br.width(), br.y() + br.height(), mitre,
                 mitre, Edge::right, look, edge);
        drawEdge(p, br.x(), br.y(), br.x() + border_, br.y() + br.height(), mitre, mitre, Edge::left, look, edge);
        drawEdge(p, br.x(), br.y(), br.x() + br.width(), br.y() + border_, mitre, mitre, Edge::top, look, edge);
        p.restore();

        // The caption as Qt's common style lays out a push button's label, in the border.
        QStyleOptionButton label = opt;
        label.rect = r.adjusted(border_, border_, -border_, -border_);
        label.palette.setBrush(QPalette::ButtonText, QColor(Qt::black));
        label.palette.setBrush(QPalette::Button, face_);
        label.palette.setBrush(QPalette::Window, face_);
        QStyle* style = b->style();
        QRect textRect = label.rect;
        int tf = Qt::AlignVCenter | Qt::TextShowMnemonic | Qt::AlignHCenter;
        if (!style->styleHint(QStyle::SH_UnderlineShortcut, &label, b))
            tf |= Qt::TextHideMnemonic;
        if (label.state & (QStyle::State_On | QStyle::State_Sunken))
            textRect.translate(style->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &label, b),
                               style->pixelMetric(QStyle::PM_ButtonShiftVertical, &label, b));
        style->drawItemText(&p, textRect, tf, label.palette, label.state & QStyle::State_Enabled, label.text,
                            QPalette::ButtonText);
    }

    static void drawEdge(QPainter& p, qreal x1, qreal y1, qreal x2, qreal y2, qreal dw1, qreal dw2, Edge edge,
                         Look look, QColor c)
    {
        p.save();
        const qreal width = (edge == Edge::top || edge == Edge::bottom) ? (y2 - y1) : (x2 - x1);
        if ((look == Look::raised && (edge == Edge::top || edge == Edge::left))
            || (look == Look::sunken && (edge == Edge::bottom || edge == Edge::right)))
            c = c.lighter();
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        if (width == 1 || (dw1 == 0 && dw2 == 0)) {
            p.drawRect(QRectF(x1, y1, x2 - x1, y2 - y1));
        } else {
            QPolygonF quad;
            switch (edge) {
            case Edge::top:
                quad << QPointF(x1, y1) << QPointF(x1 + dw1, y2) << QPointF(x2 - dw2, y2) << QPointF(x2, y1);
                break;
            case Edge::bottom:
                quad << QPointF(x1 + dw1, y1) << QPointF(x1, y2) << QPointF(x2, y2) << QPointF(x2 - dw2, y1);
                break;
            case Edge::left:
                quad << QPointF(x1, y1) << QPointF(x1, y2) << QPointF(x2, y2 - dw2) << QPointF(x2, y1 + dw1);
                break;
            case Edge::right:
                quad << QPointF(x1, y1 + dw1) << QPointF(x1, y2 - dw2) << QPointF(x2, y2) << QPointF(x2, y1);
                break;
            }
            p.drawConvexPolygon(quad);
        }
        p.restore();
    }

    QColor face_;
    int border_;
};

} // namespace

void setButtonFaceColour(QPushButton* button, ColourValue face, double factor)
{
    // A palette colour alone comes out washed out under Fusion, so the face is painted whole.
    // The border grows with the design. Qt's focus rectangle would tint the whole face; the
    // keyboard focus shows as the same frame the other controls show instead, and the face keeps
    // its colour.
    const QColor c = colour::toQColor(face);
    const int border = std::max(1, static_cast<int>(std::lround(2 * factor)));
    for (QObject* child : button->children()) {
        if (auto* painted = dynamic_cast<ButtonFace*>(child)) {
            painted->set(c, border);
            return;
        }
    }
    new ButtonFace(button, c, border);
}
