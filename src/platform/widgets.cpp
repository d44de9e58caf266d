#include "platform/widgets.h"

#include "platform/twips.h"

#include <QApplication>
#include <QDialog>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QWheelEvent>

#include <cstdlib>

ClickLabel::ClickLabel(QWidget* parent) : QLabel(parent)
{
    // Presses and moves over it are its own, even where its parent tracks the mouse.
    setAttribute(Qt::WA_NoMousePropagation);
}

void ClickLabel::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    if (event->button() == Qt::LeftButton)
        pressed_ = true;
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    const bool wasPressed = pressed_;
    pressed_ = false;
    if (wasPressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

void ClickLabel::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

MouseFrame::MouseFrame(const QString& title, QWidget* parent) : QGroupBox(title, parent)
{
    // Movements without a button held must reach the frame too.
    setMouseTracking(true);
}

KeyScrollBar::KeyScrollBar(Qt::Orientation orientation, QWidget* parent) : QScrollBar(orientation, parent)
{
    setInvertedControls(false);
    setFocusPolicy(Qt::StrongFocus);
}

void KeyScrollBar::paintEvent(QPaintEvent* event)
{
    QScrollBar::paintEvent(event);
    if (hasFocus()) {
        QPainter p(this);
        paintFocusFrame(p, rect(), 2);
    }
}

void KeyScrollBar::wheelEvent(QWheelEvent* event)
{
    // Qt's wheel on a bar without inverted controls moves the handle left for a tilt to the
    // right; here the handle goes where the wheel points, one step per notch.
    const QPoint d = event->angleDelta();
    int angle = std::abs(d.y()) >= std::abs(d.x()) ? d.y() : -d.x();
    if (event->inverted())
        angle = -angle;
    if (angle == 0) {
        event->ignore();
        return;
    }
    event->accept();
    // A turn the other way drops what was left of one in this direction.
    if ((wheelAngle_ > 0) != (angle > 0))
        wheelAngle_ = 0;
    wheelAngle_ += angle;
    constexpr int notch = 120;
    while (wheelAngle_ >= notch) {
        wheelAngle_ -= notch;
        triggerAction(SliderSingleStepAdd);
    }
    while (wheelAngle_ <= -notch) {
        wheelAngle_ += notch;
        triggerAction(SliderSingleStepSub);
    }
}

QColor focusFrameColour() { return QColor(0, 90, 255); }

void paintFocusFrame(QPainter& p, const QRect& outer, int width)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    const QColor c = focusFrameColour();
    const QRect r = outer.normalized();
    p.fillRect(QRect(r.left(), r.top(), r.width(), width), c);
    p.fillRect(QRect(r.left(), r.bottom() - width + 1, r.width(), width), c);
    p.fillRect(QRect(r.left(), r.top(), width, r.height()), c);
    p.fillRect(QRect(r.right() - width + 1, r.top(), width, r.height()), c);
    p.restore();
}

void rejectOpenDialogs()
{
    // The innermost modal dialog first: its loop has to return before the one beneath it can.
    for (int guard = 0; guard < 64; ++guard) {
        auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!modal)
            break;
        modal->reject();
        if (modal->isVisible())
            modal->hide();
    }
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* w : windows)
        if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible())
            d->reject();
}

int buttonCode(Qt::MouseButton b)
{
    switch (b) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
    }
}

int buttonsCode(Qt::MouseButtons b)
{
    return (b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0) | (b & Qt::MiddleButton ? 4 : 0);
}

namespace {
QPoint twipsOf(const QMouseEvent* e)
{
    const QPoint p = e->position().toPoint();
    return {toTwips(p.x()), toTwips(p.y())};
}
} // namespace

void MouseFrame::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    const QPoint t = twipsOf(event);
    emit mouseDown(buttonCode(event->button()), t.x(), t.y());
}

void MouseFrame::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
    const QPoint t = twipsOf(event);
    emit mouseMove(buttonsCode(event->buttons()), t.x(), t.y());
}

void MouseFrame::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    const QPoint t = twipsOf(event);
    emit mouseUp(buttonCode(event->button()), t.x(), t.y());
}

void MouseFrame::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

void place(QWidget* w, int left, int top, int width, int height)
{
    w->setGeometry(twips(left), twips(top), twips(width), twips(height));
}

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

void setButtonFaceColour(QPushButton* button, ColourValue face)
{
    // A palette colour alone comes out washed out under Fusion; a style sheet with a border of
    // its own paints the face exactly.
    // Qt's focus rectangle would tint the whole face; the keyboard focus shows as the same
    // frame the other controls show instead, and the face keeps its colour.
    const QColor c = colour::toQColor(face);
    button->setStyleSheet(QStringLiteral(
        "QPushButton { background-color: %1; color: black; border: 2px outset %2; outline: none; }"
        "QPushButton:pressed { border-style: inset; }"
        "QPushButton:focus { border: 2px solid %3; }")
        .arg(c.name(), c.darker(130).name(), focusFrameColour().name()));
}

QIcon programIcon()
{
    QIcon icon;
    icon.addFile(QStringLiteral(":/icon32.png"), QSize(32, 32));
    icon.addFile(QStringLiteral(":/icon16.png"), QSize(16, 16));
    return icon;
}
