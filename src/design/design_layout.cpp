// SPDX-License-Identifier: GPL-3.0-or-later
#include "design/design_layout.h"

#include "design/design_style.h"
#include "platform/fonts.h"
#include "design/palette.h"
#include "platform/pictures.h"
#include "platform/twips.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QTextLayout>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

// A wrapped label breaks its lines where it breaks them at the design's own size, whatever the
// factor: the font's widths do not grow exactly with it (hinting, whole pixels), and a caption that
// fills its box would otherwise break a word earlier or later at one size than at another. For the
// same reason a line that filled its box at 100 % can come out a few pixels wider than the grown
// box; the label's lines are then drawn in a font just enough smaller that each line is whole.
class DesignedBreaks : public QObject {
public:
    explicit DesignedBreaks(QLabel* label) : QObject(label) { label->installEventFilter(this); }

    void setDesign(const QFont& font, double factor)
    {
        designed_ = font;
        factor_ = factor;
        fitted_.reset();
    }

    bool drawsItself(const QLabel* label) const
    {
        return factor_ != 1.0 && label->wordWrap() && !label->text().isEmpty() && label->textFormat() != Qt::RichText
               && !(label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text())) && label->pixmap().isNull();
    }

    // The label's font at the design's size, as the label has it at 100 %: what the designed font
    // leaves unset (the hinting the application's font asks for on Windows, say) comes from the
    // label's own. Hinted otherwise, the widths differ and the lines break elsewhere.
    QFont atDesign(const QLabel* label) const { return designed_.resolve(label->font()); }

    // The lines at the design's size, each without the blanks it broke at (those it begins with
    // are the caption's own, a designed leading blank, and stay).
    QStringList lines(const QLabel* label) const
    {
        const QString text = label->text();
        QTextLayout atDesign(text, this->atDesign(label), label);
        QTextOption wrap;
        wrap.setWrapMode(QTextOption::WordWrap);
        atDesign.setTextOption(wrap);
        const qreal designWidth = std::round(label->contentsRect().width() / factor_);
        QStringList out;
        atDesign.beginLayout();
        for (QTextLine line = atDesign.createLine(); line.isValid(); line = atDesign.createLine()) {
            line.setLineWidth(designWidth);
            QString t = text.mid(line.textStart(), line.textLength());
            while (!t.isEmpty() && t.back().isSpace())
                t.chop(1);
            out.append(t);
        }
        atDesign.endLayout();
        return out;
    }

    // The label's font, or where a line would run past the box, the largest smaller one in which
    // every line is whole.
    QFont font(const QLabel* label)
    {
        if (!drawsItself(label))
            return label->font();
        const Key key{label->text(), label->contentsRect().width(), label->font()};
        if (fitted_ && fitted_->first == key)
            return fitted_->second;
        const QStringList ls = lines(label);
        const qreal room = label->contentsRect().width();
        // Measured on the label, whose resolution the lines are drawn at.
        auto widest = [&ls, label](const QFont& f) {
            const QFontMetricsF m(f, label);
            qreal w = 0;
            for (const QString& l : ls)
                w = std::max(w, m.horizontalAdvance(l));
            return w;
        };
        QFont f = label->font();
        const qreal points = f.pointSizeF();
        qreal w = widest(f);
        // Glyph widths do not shrink exactly with the size: a few steps of 0.5 % at most.
        for (int i = 0; i < 40 && w > room && points > 0; ++i) {
            f.setPointSizeF(f.pointSizeF() * std::min(0.995, room / w));
            w = widest(f);
        }
        fitted_.emplace(key, f);
        return f;
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint || watched != parent())
            return false;
        auto* label = static_cast<QLabel*>(watched);
        if (!drawsItself(label))
            return false;
        const QRect shown = label->contentsRect();
        const QStringList ls = lines(label);
        const QFont drawn = font(label);

        QPainter p(label);
        p.setFont(drawn);
        p.setPen(label->palette().color(label->isEnabled() ? QPalette::Active : QPalette::Disabled, label->foregroundRole()));
        p.setClipRect(shown);
        // The lines keep the label's own spacing, whatever their font.
        const qreal height = QFontMetricsF(label->font()).height();
        const Qt::Alignment across = label->alignment() & Qt::AlignHorizontal_Mask;
        const Qt::Alignment down = label->alignment() & Qt::AlignVertical_Mask;
        const qreal total = height * ls.size();
        qreal y = shown.top();
        if (down & Qt::AlignVCenter)
            y += (shown.height() - total) / 2;
        else if (down & Qt::AlignBottom)
            y += shown.height() - total;
        for (const QString& line : ls) {
            p.drawText(QRectF(shown.left(), y, shown.width(), height), across | Qt::AlignVCenter | Qt::TextSingleLine, line);
            y += height;
        }
        return true;
    }

private:
    using Key = std::tuple<QString, int, QFont>;
    QFont designed_;
    double factor_ = 1.0;
    std::optional<std::pair<Key, QFont>> fitted_;
};

QFont designedLabelFont(const QLabel* label)
{
    for (QObject* child : label->children())
        if (auto* breaks = dynamic_cast<DesignedBreaks*>(child))
            return breaks->font(label);
    return label->font();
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
            static_cast<QLabel*>(watched)->setPixmap(pictures::pixmap(resource_));
            watched->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }

private:
    QString resource_;
};

} // namespace

DesignLayout::DesignLayout(QWidget* window) : window_(window) {}

DesignLayout::~DesignLayout() { design_style::forget(window_); }

DesignLayout::Control& DesignLayout::record(QWidget* w)
{
    for (Control& c : controls_)
        if (c.widget == w)
            return c;
    Control& c = controls_.emplace_back();
    c.widget = w;
    return c;
}

// Where the designed client area's top-left corner lies in the control's parent: the window's
// origin for the window's own controls, the corner for controls inside another control.
QPoint DesignLayout::originFor(const QWidget* w) const
{
    const QWidget* parent = w->parentWidget();
    return parent == window_ ? origin_ : QPoint();
}

void DesignLayout::placeControl(const Control& c) const
{
    if (!c.widget || !c.twips)
        return;
    const QRect t = *c.twips;
    const QPoint at = originFor(c.widget) + QPoint(twips(t.left(), factor_), twips(t.top(), factor_));
    if (t.width() < 0)
        c.widget->move(at);
    else
        c.widget->setGeometry(QRect(at, QSize(twips(t.width(), factor_), twips(t.height(), factor_))));
}

void DesignLayout::scaleControl(const Control& c) const
{
    QWidget* w = c.widget;
    if (!w)
        return;
    if (c.font) {
        w->setFont(fonts::scaled(*c.font, factor_));
        if (c.breaks)
            c.breaks->setDesign(*c.font, factor_);
    }
    if (c.face)
        setButtonFaceColour(static_cast<QPushButton*>(w), *c.face, factor_);
    if (w->style() == design_style::style()) {
        // Its metrics changed with the factor.
        w->updateGeometry();
        w->update();
    }
    if (auto* scaled = dynamic_cast<DesignScaled*>(w))
        scaled->setDesignFactor(factor_);
}

void DesignLayout::place(QWidget* w, int left, int top, int width, int height)
{
    if ((qobject_cast<QCheckBox*>(w) || qobject_cast<QScrollBar*>(w)) && w->style() != design_style::style())
        w->setStyle(design_style::style());
    Control& c = record(w);
    c.twips = QRect(left, top, width, height);
    placeControl(c);
}

void DesignLayout::placeAt(QWidget* w, int left, int top)
{
    Control& c = record(w);
    QRect t = c.twips.value_or(QRect(0, 0, -1, -1));
    t.moveTopLeft(QPoint(left, top));
    c.twips = t;
    if (!inRule_)
        placeControl(c);
}

void DesignLayout::setFont(QWidget* w, const QFont& font)
{
    Control& c = record(w);
    if (auto* label = qobject_cast<QLabel*>(w); label && !c.breaks)
        c.breaks = new DesignedBreaks(label);
    c.font = font;
    if (c.breaks)
        c.breaks->setDesign(font, factor_);
    w->setFont(fonts::scaled(font, factor_));
}

void DesignLayout::setButtonFace(QPushButton* button, ColourValue face)
{
    record(button).face = face;
    setButtonFaceColour(button, face, factor_);
}

void DesignLayout::placePicture(QLabel* picture, const QPixmap& pixmap, int left, int top)
{
    // Qt's label samples a scaled picture smoothly, at the screen's own resolution.
    picture->setScaledContents(true);
    picture->setPixmap(pixmap);
    place(picture, left, top, toTwips(pixmap.width()), toTwips(pixmap.height()));
}

void DesignLayout::placePictureWhenShown(QLabel* picture, const QString& resource, int left, int top)
{
    const QSize size = pictures::size(resource);
    picture->setScaledContents(true);
    place(picture, left, top, toTwips(size.width()), toTwips(size.height()));
    new PictureOnShow(picture, resource);
}

void DesignLayout::setResizeRule(std::function<void(int)> rule)
{
    rule_ = std::move(rule);
    ruleHeight_.reset();
    // The window shows the design again only when something changes; until then it stands as the
    // rule puts it for the height it is shown at.
    if (height_ && rule_) {
        runRule(*height_);
        for (const Control& c : controls_)
            placeControl(c);
    }
}

void DesignLayout::runRule(int clientHeightTwips)
{
    // The rule moves controls in twips; the caller places them all once, after it.
    ruleHeight_ = clientHeightTwips;
    inRule_ = true;
    rule_(clientHeightTwips);
    inRule_ = false;
}

void DesignLayout::apply(double factor, QPoint origin, int clientHeightTwips)
{
    ++applyCalls_;
    const bool scaled = factor != factor_ || origin != origin_;
    const bool ruled = rule_ && ruleHeight_ != clientHeightTwips;
    height_ = clientHeightTwips;
    if (!scaled && !ruled)
        return;
    factor_ = factor;
    origin_ = origin;
    if (ruled)
        runRule(clientHeightTwips);
    if (scaled)
        design_style::setFactor(window_, factor_);
    for (const Control& c : controls_) {
        placeControl(c);
        if (scaled)
            scaleControl(c);
    }
}
