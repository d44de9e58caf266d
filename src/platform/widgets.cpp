#include "platform/widgets.h"

#include "platform/twips.h"

#include <QMouseEvent>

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
    const QColor c = colour::toQColor(face);
    button->setStyleSheet(QStringLiteral(
        "QPushButton { background-color: %1; color: black; border: 2px outset %2; }"
        "QPushButton:pressed { border-style: inset; }"
        "QPushButton:focus { border-color: %3; }")
        .arg(c.name(), c.darker(130).name(), c.darker(200).name()));
}

QIcon programIcon()
{
    QIcon icon;
    for (int size : iconSizes)
        icon.addFile(QStringLiteral(":/icon%1.png").arg(size), QSize(size, size));
    return icon;
}
