// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/widgets.h"

#include "platform/twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QIconEngine>
#include <QImageReader>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStyleFactory>
#include <QTextLayout>
#include <QStyleOption>
#include <QTimer>
#include <QWindow>
#include <QVariant>
#include <QWheelEvent>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <memory>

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
        paintFocusFrame(p, rect(), std::max(1, static_cast<int>(std::lround(2 * designFactor(this)))));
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

namespace {

class KeysBack : public QObject {
public:
    explicit KeysBack(QWidget* dialog) : QObject(dialog) { dialog->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Hide && watched == parent()) {
            auto* dialog = static_cast<QWidget*>(watched);
            QWidget* from = dialog->parentWidget() ? dialog->parentWidget()->window() : nullptr;
            // After the hide has run its course, and only where nothing else took the keys.
            QPointer<QWidget> back(from);
            QTimer::singleShot(0, from, [back] {
                if (!back || !back->isVisible())
                    return;
                QWidget* active = QApplication::activeWindow();
                if (active && active != back && active->isVisible())
                    return;
                // Asked of the platform even where Qt already counts the window active again:
                // without a window manager the display's own focus stayed with the closed one.
                if (QWindow* handle = back->windowHandle())
                    handle->requestActivate();
            });
        }
        return false;
    }
};

} // namespace

void returnKeysWhenHidden(QWidget* dialog)
{
    if (dialog && !dialog->property("lumenicaKeysBack").toBool()) {
        dialog->setProperty("lumenicaKeysBack", true);
        new KeysBack(dialog);
    }
}

bool takingPicture(const QWidget* w) { return w->window()->property("lumenicaTakingPicture").toBool(); }

void setTakingPicture(QWidget* window, bool taking) { window->setProperty("lumenicaTakingPicture", taking); }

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
// At any factor a position inside the frame reads the twips of the same place of the design.
QPoint twipsOf(const QWidget* w, const QMouseEvent* e)
{
    const double f = designFactor(w);
    const QPointF p = e->position();
    return {toTwips(std::floor(p.x()), f), toTwips(std::floor(p.y()), f)};
}
} // namespace

void MouseFrame::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    const QPoint t = twipsOf(this, event);
    emit mouseDown(buttonCode(event->button()), t.x(), t.y());
}

void MouseFrame::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
    const QPoint t = twipsOf(this, event);
    emit mouseMove(buttonsCode(event->buttons()), t.x(), t.y());
}

void MouseFrame::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    const QPoint t = twipsOf(this, event);
    emit mouseUp(buttonCode(event->button()), t.x(), t.y());
}

void MouseFrame::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

namespace {

// What each control was designed with, kept on the control itself so that a change of factor can
// place it again without anyone keeping a list.
constexpr const char* twipsKey = "lumenicaTwips";    // QRect: left, top, width, height (width < 0: own size)
constexpr const char* fontKey = "lumenicaFont";      // QFont at its designed size
constexpr const char* factorKey = "lumenicaFactor";  // on the window: its display factor
constexpr const char* faceKey = "lumenicaFace";      // a graphical button's face colour
constexpr const char* originKey = "lumenicaOrigin";  // on the window: where the design's corner is shown

// Where the designed client area's top-left corner lies in the control's parent: the window's
// origin for the window's own controls, the corner for controls inside another control.
QPoint originFor(const QWidget* w)
{
    const QWidget* parent = w->parentWidget();
    if (!parent || parent != w->window())
        return {};
    return parent->property(originKey).toPoint();
}

QFont scaledFont(QFont f, double factor)
{
    if (f.pointSizeF() > 0)
        f.setPointSizeF(f.pointSizeF() * factor);
    else if (f.pixelSize() > 0)
        f.setPixelSize(static_cast<int>(std::lround(f.pixelSize() * factor)));
    return f;
}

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
            return widget ? static_cast<int>(std::lround(base * designFactor(widget))) : base;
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
        const double f = control == CC_ScrollBar && bar && widget && !inDesign_ ? designFactor(widget) : 1.0;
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
        const double f = control == CC_ScrollBar && bar && widget && !inDesign_ ? designFactor(widget) : 1.0;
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

private:
    // Painting happens on the one thread of the windows, one control at a time.
    inline static bool inDesign_ = false;
    // The control's rectangle at the design's own size, from its corner.
    static QRect designRect(const QRect& shown, double f)
    {
        return QRect(0, 0, std::max(1, static_cast<int>(std::lround(shown.width() / f))),
                     std::max(1, static_cast<int>(std::lround(shown.height() / f))));
    }
};

QStyle* designStyle()
{
    // One for the program, owned by the application and gone with it.
    static QPointer<DesignStyle> style;
    if (!style) {
        style = new DesignStyle;
        style->setParent(qApp);
    }
    return style;
}

void applyPlace(QWidget* w, double factor)
{
    const QRect t = w->property(twipsKey).toRect();
    const QPoint at = originFor(w) + QPoint(twips(t.left(), factor), twips(t.top(), factor));
    if (t.width() < 0)
        w->move(at);
    else
        w->setGeometry(QRect(at, QSize(twips(t.width(), factor), twips(t.height(), factor))));
}

} // namespace

double designFactor(const QWidget* w)
{
    const QVariant f = w->window()->property(factorKey);
    return f.isValid() ? f.toDouble() : 1.0;
}

void place(QWidget* w, int left, int top, int width, int height)
{
    if ((qobject_cast<QCheckBox*>(w) || qobject_cast<QScrollBar*>(w)) && w->style() != designStyle())
        w->setStyle(designStyle());
    w->setProperty(twipsKey, QRect(left, top, width, height));
    applyPlace(w, designFactor(w));
}

void placeAt(QWidget* w, int left, int top)
{
    QRect t = w->property(twipsKey).toRect();
    if (!w->property(twipsKey).isValid())
        t = QRect(0, 0, -1, -1);
    t.moveTopLeft(QPoint(left, top));
    w->setProperty(twipsKey, t);
    applyPlace(w, designFactor(w));
}

QPoint designedPlace(const QWidget* w)
{
    const QVariant t = w->property(twipsKey);
    if (t.isValid())
        return t.toRect().topLeft();
    const QPoint p = w->pos() - originFor(w);
    return {toTwips(p.x(), designFactor(w)), toTwips(p.y(), designFactor(w))};
}

namespace {

// A wrapped label breaks its lines where it breaks them at the design's own size, whatever the
// factor: the font's widths do not grow exactly with it (hinting, whole pixels), and a caption that
// fills its box would otherwise break a word earlier or later at one size than at another.
class DesignedBreaks : public QObject {
public:
    explicit DesignedBreaks(QLabel* label) : QObject(label) { label->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint || watched != parent())
            return false;
        auto* label = static_cast<QLabel*>(watched);
        const double f = designFactor(label);
        const QVariant designed = label->property(fontKey);
        if (f == 1.0 || !designed.isValid() || !label->wordWrap() || label->text().isEmpty()
            || label->textFormat() == Qt::RichText || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()))
            || !label->pixmap().isNull())
            return false;
        const QString text = label->text();
        const QRect shown = label->contentsRect();
        QTextLayout atDesign(text, designed.value<QFont>());
        QTextOption wrap;
        wrap.setWrapMode(QTextOption::WordWrap);
        atDesign.setTextOption(wrap);
        const qreal designWidth = std::round(shown.width() / f);
        QList<std::pair<int, int>> lines;
        atDesign.beginLayout();
        for (QTextLine line = atDesign.createLine(); line.isValid(); line = atDesign.createLine()) {
            line.setLineWidth(designWidth);
            lines.append({line.textStart(), line.textLength()});
        }
        atDesign.endLayout();

        QPainter p(label);
        p.setFont(label->font());
        p.setPen(label->palette().color(label->isEnabled() ? QPalette::Active : QPalette::Disabled, label->foregroundRole()));
        p.setClipRect(shown);
        const qreal height = QFontMetricsF(label->font()).height();
        const Qt::Alignment across = label->alignment() & Qt::AlignHorizontal_Mask;
        const Qt::Alignment down = label->alignment() & Qt::AlignVertical_Mask;
        const qreal total = height * lines.size();
        qreal y = shown.top();
        if (down & Qt::AlignVCenter)
            y += (shown.height() - total) / 2;
        else if (down & Qt::AlignBottom)
            y += shown.height() - total;
        for (const auto& [start, length] : lines) {
            // The blanks a line ends with are where it broke; those it begins with are the
            // caption's own (a designed leading blank) and stay.
            QString line = text.mid(start, length);
            while (!line.isEmpty() && line.back().isSpace())
                line.chop(1);
            p.drawText(QRectF(shown.left(), y, shown.width(), height), across | Qt::AlignTop | Qt::TextSingleLine, line);
            y += height;
        }
        return true;
    }
};

} // namespace

void setDesignedFont(QWidget* w, const QFont& font)
{
    if (auto* label = qobject_cast<QLabel*>(w); label && !label->property(fontKey).isValid())
        new DesignedBreaks(label);
    w->setProperty(fontKey, font);
    w->setFont(scaledFont(font, designFactor(w)));
}

void placePicture(QLabel* picture, const QPixmap& pixmap, int left, int top)
{
    // Qt's label samples a scaled picture smoothly, at the screen's own resolution.
    picture->setScaledContents(true);
    picture->setPixmap(pixmap);
    place(picture, left, top, toTwips(pixmap.width()), toTwips(pixmap.height()));
}

namespace {

// Decodes a label's picture at its first show, then goes.
class PictureOnShow : public QObject {
public:
    PictureOnShow(QLabel* picture, const QString& resource) : QObject(picture), resource_(resource)
    {
        picture->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            static_cast<QLabel*>(watched)->setPixmap(QPixmap(resource_));
            watched->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }

private:
    QString resource_;
};

} // namespace

void placePictureWhenShown(QLabel* picture, const QString& resource, int left, int top)
{
    const QSize size = QImageReader(resource).size();
    picture->setScaledContents(true);
    place(picture, left, top, toTwips(size.width()), toTwips(size.height()));
    new PictureOnShow(picture, resource);
}

void applyDesignFactor(QWidget* window, double factor, QPoint origin)
{
    window->setProperty(factorKey, factor);
    window->setProperty(originKey, origin);
    const QList<QWidget*> all = window->findChildren<QWidget*>();
    for (QWidget* w : all) {
        if (w->window() != window)
            continue; // another window of its own
        if (w->property(twipsKey).isValid())
            applyPlace(w, factor);
        if (const QVariant f = w->property(fontKey); f.isValid())
            w->setFont(scaledFont(f.value<QFont>(), factor));
        if (auto* button = qobject_cast<QPushButton*>(w); button && button->property(faceKey).isValid())
            setButtonFaceColour(button, button->property(faceKey).value<ColourValue>());
        if (w->style() == designStyle()) {
            // Its metrics changed with the factor.
            w->updateGeometry();
            w->update();
        }
        if (auto* scaled = dynamic_cast<DesignScaled*>(w))
            scaled->setDesignFactor(factor);
    }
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
    // its own paints the face exactly. The border grows with the design.
    // Qt's focus rectangle would tint the whole face; the keyboard focus shows as the same
    // frame the other controls show instead, and the face keeps its colour.
    button->setProperty(faceKey, face);
    const QColor c = colour::toQColor(face);
    const int border = std::max(1, static_cast<int>(std::lround(2 * designFactor(button))));
    button->setStyleSheet(QStringLiteral(
        "QPushButton { background-color: %1; color: black; border: %4px outset %2; outline: none; }"
        "QPushButton:pressed { border-style: inset; }"
        "QPushButton:focus { border: %4px solid %3; }")
        .arg(c.name(), c.darker(130).name(), focusFrameColour().name()).arg(border));
}

namespace {

// The program's icon, decoding each drawing only when a size is asked for. Qt's own engine
// decodes every file it is given at once; Windows asks a window for two sizes of its icon, and
// a window that is never shown for none. It picks and scales the way Qt's own engine does:
// the smallest drawing at least as large as asked, else the largest, never enlarged.
class ProgramIconEngine : public QIconEngine {
public:
    ProgramIconEngine() : drawings_(std::make_shared<Drawings>()) {}

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        const std::size_t i = nearest(size);
        QPixmap& drawing = (*drawings_)[i];
        if (drawing.isNull())
            drawing = QPixmap(QStringLiteral(":/icon%1.png").arg(iconSizes[i]));
        QPixmap pm = drawing;
        const QSize shown = actualSize(size, mode, state);
        if (pm.size() != shown)
            pm = pm.scaled(shown, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        if (mode != QIcon::Normal) {
            if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) {
                QStyleOption option;
                option.palette = QApplication::palette();
                pm = app->style()->generatedIconPixmap(mode, pm, &option);
            }
        }
        return pm;
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        const int n = iconSizes[nearest(size)];
        QSize actual(n, n);
        if (n > size.width() || n > size.height())
            actual.scale(size, Qt::KeepAspectRatio);
        return actual;
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        QPixmap pm = pixmap(rect.size() * ratio, mode, state);
        pm.setDevicePixelRatio(ratio);
        painter->drawPixmap(rect, pm);
    }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        QList<QSize> sizes;
        if (mode == QIcon::Normal && state == QIcon::Off) {
            for (int n : iconSizes)
                sizes.append(QSize(n, n));
        }
        return sizes;
    }

    QIconEngine* clone() const override { return new ProgramIconEngine(*this); }
    QString key() const override { return QStringLiteral("ProgramIconEngine"); }
    bool isNull() override { return false; }

private:
    using Drawings = std::array<QPixmap, std::size(iconSizes)>;

    static std::size_t nearest(const QSize& size)
    {
        const qint64 asked = qint64(size.width()) * size.height();
        for (std::size_t i = 0; i < std::size(iconSizes); ++i) {
            if (qint64(iconSizes[i]) * iconSizes[i] >= asked)
                return i;
        }
        return std::size(iconSizes) - 1;
    }

    // Shared by the copies Qt makes of an icon, so each drawing is decoded once.
    std::shared_ptr<Drawings> drawings_;
};

} // namespace

QIcon programIcon()
{
    return QIcon(new ProgramIconEngine);
}
