// SPDX-License-Identifier: GPL-3.0-or-later
#include "colour_mixing/form12.h"

#include "colour_mixing/mixing.h"
#include "colour_mixing/texts.h"
#include "both_windows/labels.h"
#include "both_windows/look.h"
#include "both_windows/texts.h"
#include "platform/fonts.h"
#include "platform/twips.h"
#include "design/design_layout.h"
#include "design/palette.h"
#include "platform/pictures.h"
#include "platform/program_icon.h"
#include "design/window_scale.h"
#include "worksheet/window_picture.h"
#include "spectrum/canvas_keyboard.h"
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

constexpr QSize canvasPixelSize{757, 229};

// The mix box has no handling of its own (Inert).
class InertBox : public Inert<QFrame>, public DesignScaled {
public:
    using Inert<QFrame>::Inert;
    // Its sunken border as wide as the canvas's at any factor.
    void setDesignFactor(double factor) override
    {
        setLineWidth(static_cast<int>(std::lround(CanvasView::border * factor)));
    }
};

} // namespace

Form12::Form12(QWidget* owner) : DoubleClickIsPress<QWidget>(owner, Qt::Window)
{
    setObjectName(QStringLiteral("Form12"));
    fonts::installSubstitution();
    setWindowTitle(T::title.toString());
    // The owner's icon is the program's already decoded at every size; a window opened on its
    // own decodes it anew.
    const QIcon ownerIcon = owner ? owner->window()->windowIcon() : QIcon();
    setWindowIcon(ownerIcon.isNull() ? programIcon() : ownerIcon);
    // The client area as designed: 14610 x 7155 twips at (1650, 1935) on the screen.
    scale_ = new WindowScale(this, QRect(1650, 1935, 14610, 7155), shared_texts::windowScaleShown());

    buildControls();
    installKeys();
    // The form's own colour only after the controls took the platform's defaults from it.
    setBackgroundColour(this, both_windows::formBack);
    load();

    scale_->placeForOpening();
    picture1_->setFocus();
    window_picture::installShortcuts(this, [this] { return worksheetDetails(); }, T::pageSubject.toString(),
                                     shared_texts::worksheetShown());
}

Form12::~Form12() = default;

SpectrumCanvas& Form12::canvas() { return picture1_->canvas(); }

const ColourMixingState& Form12::state() const { return state_; }

QString Form12::worksheetDetails() const
{
    auto wavelength = [](float nm) {
        return nm > 0 ? T::pageNm.arg(QString::number(static_cast<long long>(std::floor(nm))))
                      : T::pageNotPicked.toString();
    };
    return T::pagePicks.arg(wavelength(state_.firstWavelength), wavelength(state_.secondWavelength));
}

void Form12::buildControls()
{
    DesignLayout& design = scale_->design();
    const QPalette defaults = palette();
    const ColourValue faceColour = colour::fromQRgb(defaults.color(QPalette::Button).rgb());
    const ColourValue controlText = colour::fromQRgb(defaults.color(QPalette::ButtonText).rgb());

    // Siblings stack in creation order: the labels lie beneath the other controls, so the mix
    // box covers the lowest strip of Label3. The rest are made in the designed focus order.
    // White labels, as designed.
    auto makeLabel = [&](const char* name, QStringView caption, QRect twips) {
        return both_windows::makeLabel(design, this, name, caption, 12, twips, colour::white, controlText);
    };
    label1_ = makeLabel("Label1", T::label1Designed, {480, 4080, 5175, 1335});
    label2_ = makeLabel("Label2", T::label2Designed, {6360, 4080, 5055, 1335});
    label3_ = makeLabel("Label3", T::label3Designed, {2760, 5520, 6615, 375});

    // The picture box is 11415 x 3495 twips with its border; the canvas is what lies inside.
    picture1_ = new CanvasView(canvasPixelSize, pictures::image(QStringLiteral(":/spectrum_mixing.png")), faceColour, this);
    // Its keys come before any handler of its presses, so a press is the cursor's column first.
    new CanvasKeyboard(picture1_);
    picture1_->setAccessibleName(T::picture1Name.toString());
    picture1_->setObjectName(QStringLiteral("Picture1"));
    design.placeAt(picture1_, 120, 120);
    QFont canvasFont = QApplication::font();
    canvasFont.setPointSize(8);
    picture1_->canvas().setFont(canvasFont);
    picture1_->canvas().setTextColour(controlText);
    // Larger, its numbers and ticks are printed afresh, as crisp as the ruler drawn over them.
    picture1_->canvas().setPicturePrint(mixing_print::print);
    connect(picture1_, &CanvasView::mouseDown, this, &Form12::onPicture1MouseDown);

    command1_ = new QPushButton(T::command1.toString(), this);
    design.setFont(command1_, QApplication::font(command1_));
    command1_->setObjectName(QStringLiteral("Command1"));
    command1_->setAccessibleDescription(T::command1Description.toString());
    command1_->setFocusPolicy(Qt::StrongFocus);
    command1_->setAutoDefault(false);
    design.place(command1_, 12480, 600, 1575, 615);
    connect(command1_, &QPushButton::clicked, this, &Form12::onCommand1Click);

    picture2_ = new InertBox(this);
    picture2_->setObjectName(QStringLiteral("Picture2"));
    picture2_->setAccessibleName(T::picture2Name.toString());
    picture2_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    picture2_->setLineWidth(CanvasView::border);
    picture2_->setFocusPolicy(Qt::StrongFocus);
    picture2_->setAttribute(Qt::WA_NoMousePropagation);
    setBackgroundColour(picture2_, colour::white);
    design.place(picture2_, 2760, 5880, 6615, 1095);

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
    backgroundClick_.press(event);
}

void Form12::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    if (backgroundClick_.released(event, rect()))
        emit backgroundClicked();
}

void Form12::closeEvent(QCloseEvent* event)
{
    // The owner decides what closing means: it switches back to the main window.
    event->ignore();
    emit closeRequested();
}
