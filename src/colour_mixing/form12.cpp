// SPDX-License-Identifier: GPL-3.0-or-later
#include "colour_mixing/form12.h"

#include "colour_mixing/mixing.h"
#include "colour_mixing/texts.h"
#include "platform/fonts.h"
#include "platform/twips.h"
#include "platform/widgets.h"
#include "platform/window_scale.h"
#include "platform/window_picture.h"
#include "spectrum/canvas_view.h"
#include "spectrum/mixing_print.h"
#include "spectrum/render.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

namespace T = form12_texts;

namespace {

constexpr ColourValue formBack = colour::fromRgb(224, 224, 224);
constexpr QSize canvasPixelSize{757, 229};

// Labels and the mix box have no handling of their own; a press on them must end there and
// never reach the window, where it would count as a click on the background.
class InertLabel : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent* event) override { event->accept(); }
    void mouseDoubleClickEvent(QMouseEvent* event) override { event->accept(); }
};

class InertBox : public QFrame, public DesignScaled {
public:
    using QFrame::QFrame;
    // Its sunken border as wide as the canvas's at any factor.
    void setDesignFactor(double factor) override
    {
        setLineWidth(static_cast<int>(std::lround(CanvasView::border * factor)));
    }

protected:
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent* event) override { event->accept(); }
    void mouseDoubleClickEvent(QMouseEvent* event) override { event->accept(); }
};

QLabel* makeLabel(QWidget* parent, const char* name, QStringView caption, int left, int top, int width,
                  int height, ColourValue defaultText)
{
    auto* label = new InertLabel(caption.toString(), parent);
    label->setObjectName(QString::fromLatin1(name));
    setDesignedFont(label, fonts::designed(12));
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setAttribute(Qt::WA_NoMousePropagation);
    setBackgroundColour(label, colour::white);
    setTextColour(label, defaultText);
    place(label, left, top, width, height);
    return label;
}

} // namespace

Form12::Form12(QWidget* owner) : QWidget(owner, Qt::Window)
{
    setObjectName(QStringLiteral("Form12"));
    fonts::installSubstitution();
    setWindowTitle(T::title.toString());
    // The owner's icon is the program's already decoded at every size; a window opened on its
    // own decodes it anew.
    const QIcon ownerIcon = owner ? owner->window()->windowIcon() : QIcon();
    setWindowIcon(ownerIcon.isNull() ? programIcon() : ownerIcon);
    // The client area as designed: 14610 x 7155 twips at (1650, 1935) on the screen.
    scale_ = new WindowScale(this, QRect(1650, 1935, 14610, 7155));

    buildControls();
    installKeys();
    // The form's own colour only after the controls took the platform's defaults from it.
    setBackgroundColour(this, formBack);
    load();

    scale_->placeForOpening();
    picture1_->setFocus();
    window_picture::installShortcuts(this, [this] { return worksheetDetails(); }, T::pageSubject.toString());
}

Form12::~Form12() = default;

SpectrumCanvas& Form12::canvas() { return picture1_->canvas(); }

const ColourMixingState& Form12::state() const { return state_; }

QString Form12::worksheetDetails() const
{
    auto wavelength = [](float nm) {
        return nm > 0 ? QString::number(static_cast<long long>(std::floor(nm))) + T::pageNm.toString()
                      : T::pageNotPicked.toString();
    };
    return T::pageFirst.toString() + wavelength(state_.firstWavelength) + T::pageSecond.toString()
           + wavelength(state_.secondWavelength) + T::pageEnd.toString();
}

void Form12::buildControls()
{
    const QPalette defaults = palette();
    const ColourValue faceColour = colour::fromQRgb(defaults.color(QPalette::Button).rgb());
    const ColourValue controlText = colour::fromQRgb(defaults.color(QPalette::ButtonText).rgb());

    // Siblings stack in creation order: the labels lie beneath the other controls, so the mix
    // box covers the lowest strip of Label3. The rest are made in the designed focus order.
    label1_ = makeLabel(this, "Label1", T::label1Designed, 480, 4080, 5175, 1335, controlText);
    label2_ = makeLabel(this, "Label2", T::label2Designed, 6360, 4080, 5055, 1335, controlText);
    label3_ = makeLabel(this, "Label3", T::label3Designed, 2760, 5520, 6615, 375, controlText);

    // The picture box is 11415 x 3495 twips with its border; the canvas is what lies inside.
    picture1_ = new CanvasView(canvasPixelSize, QImage(QStringLiteral(":/spectrum_mixing.png")), faceColour, this);
    picture1_->setAccessibleName(T::picture1Name.toString());
    picture1_->setObjectName(QStringLiteral("Picture1"));
    placeAt(picture1_, 120, 120);
    QFont canvasFont = QApplication::font();
    canvasFont.setPointSize(8);
    picture1_->canvas().setFont(canvasFont);
    picture1_->canvas().setTextColour(controlText);
    // Larger, its numbers and ticks are printed afresh, as crisp as the ruler drawn over them.
    picture1_->canvas().setPicturePrint(mixing_print::print);
    connect(picture1_, &CanvasView::mouseDown, this, &Form12::onPicture1MouseDown);

    command1_ = new QPushButton(T::command1.toString(), this);
    setDesignedFont(command1_, QApplication::font(command1_));
    command1_->setObjectName(QStringLiteral("Command1"));
    command1_->setAccessibleDescription(T::command1Description.toString());
    command1_->setFocusPolicy(Qt::StrongFocus);
    command1_->setAutoDefault(false);
    place(command1_, 12480, 600, 1575, 615);
    connect(command1_, &QPushButton::clicked, this, &Form12::onCommand1Click);

    picture2_ = new InertBox(this);
    picture2_->setObjectName(QStringLiteral("Picture2"));
    picture2_->setAccessibleName(T::picture2Name.toString());
    picture2_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    picture2_->setLineWidth(CanvasView::border);
    picture2_->setFocusPolicy(Qt::StrongFocus);
    picture2_->setAttribute(Qt::WA_NoMousePropagation);
    setBackgroundColour(picture2_, colour::white);
    place(picture2_, 2760, 5880, 6615, 1095);

    setTabOrder(picture1_, command1_);
    setTabOrder(command1_, picture2_);
}

void Form12::load()
{
    picture1_->canvas().setScale(380, 0, 760, 2100);
    state_.secondColour = 0;
    state_.pickNumber = 0;
}

void Form12::onCommand1Click()
{
    // 1, not 0: the next left pick reads the second colour.
    state_.pickNumber = 1;
    state_.firstColour = colour::white;
    state_.secondColour = colour::white;
    setBackgroundColour(label1_, colour::white);
    setBackgroundColour(label2_, colour::white);
    setBackgroundColour(label3_, colour::white);
    setBackgroundColour(picture2_, colour::white);
}

void Form12::onPicture1MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers, float x, float y)
{
    // Every button moves the cycle on, so a right or middle press shifts which colour the next
    // left press reads. The wrap leaves 1, not 0, in the second colour.
    state_.pickNumber = static_cast<std::int16_t>(state_.pickNumber + 1);
    if (state_.pickNumber > 2) {
        state_.pickNumber = 1;
        state_.secondColour = 1;
    }
    SpectrumCanvas& c = picture1_->canvas();
    if (button == Qt::RightButton)
        c.clear();
    if (button != Qt::LeftButton)
        return;

    // The colour is read after the ruler, so a press on a ruler stroke picks its white.
    drawMixingRuler(c);
    if (state_.pickNumber == 1) {
        state_.firstColour = c.colourAt(x, y);
        state_.firstWavelength = x;
        setBackgroundColour(label1_, state_.firstColour);
        state_.secondPicked = false;
    }
    if (state_.pickNumber == 2) {
        state_.secondColour = c.colourAt(x, y);
        state_.secondWavelength = x;
        setBackgroundColour(label2_, state_.secondColour);
        state_.secondPicked = true;
    }
    // Black counts as nothing picked: the mix and the caption take white, while Label1 goes on
    // showing the black that was read.
    if (state_.firstColour < 1)
        state_.firstColour = colour::white;
    setBackgroundColour(picture2_, colour_mixing::mixBoxColour(state_.secondColour, state_.firstColour));

    const ColourValue textColour = colour_mixing::atDarkEnd(x) ? colour::white : colour::black;
    if (!state_.secondPicked) {
        setTextColour(label1_, textColour);
        label1_->setText(colour_mixing::pickCaption(false, state_.firstColour, x));
    } else {
        setTextColour(label2_, textColour);
        label2_->setText(colour_mixing::pickCaption(true, state_.secondColour, x));
    }

    state_.mixValue = colour_mixing::mixValue(state_.secondColour, state_.firstColour);
    label3_->setText(colour_mixing::mixCaption(state_.mixValue));
}

void Form12::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    if (event->button() == Qt::LeftButton)
        backgroundPressed_ = true;
}

void Form12::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    const bool wasPressed = backgroundPressed_;
    backgroundPressed_ = false;
    if (wasPressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit backgroundClicked();
}

// A quick second press is a press like any other.
void Form12::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

void Form12::closeEvent(QCloseEvent* event)
{
    // The owner decides what closing means: it switches back to the main window.
    event->ignore();
    emit closeRequested();
}
