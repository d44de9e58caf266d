// SPDX-License-Identifier: GPL-3.0-or-later
// The spectroscope window as built: its controls, the load step, the resize rule, the close.

#include "spectroscope/form5.h"
#include "both_windows/language.h"

#include "platform/fonts.h"
#include "platform/number_text.h"
#include "platform/platform.h"
#include "platform/twips.h"
#include "design/controls.h"
#include "platform/dialogs.h"
#include "design/palette.h"
#include "platform/pictures.h"
#include "platform/program_icon.h"
#include "design/window_scale.h"
#include "worksheet/window_picture.h"
#include "spectroscope/element_boxes.h"
#include "spectroscope/main_canvas.h"
#include "spectroscope/texts.h"
#include "both_windows/labels.h"
#include "both_windows/look.h"
#include "both_windows/texts.h"
#include "spectrum/canvas_keyboard.h"
#include "spectrum/canvas_view.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QCloseEvent>
#include <QIcon>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QShowEvent>

#include <algorithm>
#include <cmath>
#include <vector>

namespace T = form5_texts;

namespace {

constexpr ColourValue command3Face = colour::fromRgb(255, 192, 192);
constexpr ColourValue command2Face = colour::fromRgb(255, 255, 192);
constexpr ColourValue label5Back = colour::fromRgb(192, 255, 255);

// The focus order: Picture1, then the element boxes and these other windowed controls
// (Command1..4, HScroll1), each box at its row's tab position and the others in the places left.
constexpr int otherFocusControls = 5;
static_assert(std::all_of(elementBoxes.begin(), elementBoxes.end(),
                          [](const ElementBox& b) {
                              return b.tabPosition >= 1
                                     && b.tabPosition <= static_cast<int>(elementBoxCount) + otherFocusControls;
                          }),
              "an element box's tab position lies beyond the focus order");

// The element box whose row puts it at `position` in the focus order, if any.
const ElementBox* boxAtTabPosition(std::size_t position)
{
    for (const ElementBox& box : elementBoxes)
        if (static_cast<std::size_t>(box.tabPosition) == position)
            return &box;
    return nullptr;
}

QPushButton* makeButton(DesignLayout& design, QWidget* parent, const char* name, QStringView caption,
                        double points, int left, int top, int width, int height)
{
    auto* b = new QPushButton(caption.toString(), parent);
    b->setObjectName(QString::fromLatin1(name));
    design.setFont(b, fonts::designed(points));
    b->setFocusPolicy(Qt::StrongFocus);
    b->setAutoDefault(false);
    design.place(b, left, top, width, height);
    return b;
}

// A picture control takes the size of its picture. One on the author panel, which starts
// hidden, decodes its picture when the panel first shows: start-up does not wait for it.
enum class Shown { atStart, later };

ClickLabel* makePicture(DesignLayout& design, QWidget* parent, const char* name, const char* resource, int left,
                        int top, Shown shown = Shown::atStart)
{
    auto* p = new ClickLabel(parent);
    p->setObjectName(QString::fromLatin1(name));
    if (shown == Shown::later)
        design.placePictureWhenShown(p, QString::fromLatin1(resource), left, top);
    else
        design.placePicture(p, pictures::pixmap(QString::fromLatin1(resource)), left, top);
    return p;
}

} // namespace

Form5::Form5()
{
    setObjectName(QStringLiteral("Form5"));
    fonts::installSubstitution();
    setWindowTitle(T::title.toString());
    setWindowIcon(programIcon());
    setAccessibleDescription(T::keysDescription.toString());
    setBackgroundColour(this, both_windows::formBack);
    // The client area as designed: 15015 x 8505 twips at (1890, 1845) on the screen.
    scale_ = new WindowScale(this, QRect(1890, 1845, 15015, 8505), shared_texts::windowScaleShown());

    loop_ = makeDisplayLoop();
    buildControls();
    connectHandlers();
    installKeysAndTouch();
    load();

    scale_->placeForOpening();
    // The rule's tops follow the client height the design sees, in full screen the designed one:
    // the design runs it once for each height, before it places the controls.
    scale_->design().setResizeRule([this](int clientHeightTwips) { applyResizeRule(clientHeightTwips); });
    picture1_->setFocus();
    window_picture::installShortcuts(this, [this] { return worksheetDetails(); }, T::pageSubject.toString(),
                                     shared_texts::worksheetShown());
}

Form5::~Form5() = default;

QString Form5::worksheetDetails() const
{
    QString page;
    if (state_.mixtureMode) {
        page = T::pageMixture.toString();
    } else {
        QStringList symbols;
        // Check10 ticks H, He and Na itself, so those boxes already name its gases.
        for (const ElementBox& box : elementBoxes)
            if (box.number != mixtureBox && check_[box.number]->isChecked())
                symbols << box.symbol.trimmed().toString();
        page = symbols.isEmpty() ? T::pageNoGases.toString() : T::pageGases.arg(symbols.join(QStringLiteral(", ")));
    }
    return T::pageSlit.arg(page, QString::number(state_.slitWidth / 10.0));
}

void Form5::buildControls()
{
    DesignLayout& design = scale_->design();
    // Siblings stack in creation order, so controls are made from the bottom of the designed
    // stack upwards: labels and pictures first, then the windowed controls, the author panel
    // last, on top of everything. The windowed controls' order is also the designed focus order.
    // The labels in the window's control colours.
    const ColourValue labelBack = colour::fromQRgb(palette().color(QPalette::Button).rgb());
    const ColourValue labelText = colour::fromQRgb(palette().color(QPalette::ButtonText).rgb());
    auto makeLabel = [&](const char* name, QStringView caption, double points, QRect twips) {
        return both_windows::makeLabel(design, this, name, caption, points, twips, labelBack, labelText);
    };
    label1_ = makeLabel("Label1", u"", 13.5, {240, 5880, 11295, 2415});
    label2_ = makeLabel("Label2", T::label2Designed.toString(), 12, {240, 1080, 2895, 615});
    label3_ = makeLabel("Label3", T::label3Designed.toString(), 15, {11880, 2280, 3015, 1335});
    label4_ = makeLabel("Label4", T::label4Designed.toString(), 13.5, {11880, 3840, 3015, 2295});

    label5_ = new ClickLabel(this);
    label5_->setObjectName(QStringLiteral("Label5"));
    design.setFont(label5_, fonts::designed(13.5));
    label5_->setWordWrap(true);
    label5_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setLabelColours(label5_, label5Back, colour::fromQRgb(palette().color(QPalette::ButtonText).rgb()));
    design.place(label5_, 11760, 6360, 2895, 1455);

    // The author button's caption is drawn into its picture, one picture a language.
    image1_ = makePicture(design, this, "Image1",
                          language::current() == language::Language::english ? ":/image1_en.png" : ":/image1.png", 13320, 8040);

    picture1_ = new CanvasView(main_canvas::pixelSize, main_canvas::picture(), main_canvas::background, this);
    // Its keys come before any handler of its presses, so a press is the cursor's column first.
    new CanvasKeyboard(picture1_);
    picture1_->setObjectName(QStringLiteral("Picture1"));
    picture1_->setAccessibleName(T::picture1Name.toString());
    design.placeAt(picture1_, 120, 2160);
    main_canvas::setUp(picture1_->canvas());

    // The windowed controls are made in the focus order: each element box at its row's tab
    // position, the other controls in the places between.
    std::vector<QWidget*> focusOrder{picture1_};
    auto makeBoxesDue = [this, &design, &focusOrder] {
        while (const ElementBox* row = boxAtTabPosition(focusOrder.size())) {
            const ElementBox::Place& d = row->place;
            auto* box = new QCheckBox(row->caption.toString(), this);
            box->setObjectName(QStringLiteral("Check%1").arg(row->number));
            design.setFont(box, fonts::designed(12));
            box->setAutoFillBackground(true);
            box->setBackgroundRole(QPalette::Button);
            design.place(box, d.left, d.top, d.width, d.height);
            check_[row->number] = box;
            focusOrder.push_back(box);
        }
    };
    auto madeNext = [&focusOrder, &makeBoxesDue](QWidget* control) {
        focusOrder.push_back(control);
        makeBoxesDue();
    };
    makeBoxesDue();
    command2_ = makeButton(design, this, "Command2", T::clear.toString(), 13.5, 8640, 1080, 2055, 615);
    design.setButtonFace(command2_, command2Face);
    madeNext(command2_);

    hScroll1_ = new KeyScrollBar(Qt::Horizontal, this);
    hScroll1_->setObjectName(QStringLiteral("HScroll1"));
    hScroll1_->setAccessibleName(T::hScroll1Name.toString());
    hScroll1_->setRange(1, 10);
    hScroll1_->setValue(3);
    hScroll1_->setSingleStep(1);
    hScroll1_->setPageStep(1);
    hScroll1_->setFocusPolicy(Qt::StrongFocus);
    // Qt's own scroll-bar menu speaks English and would hold the display loop in a modal loop.
    hScroll1_->setContextMenuPolicy(Qt::NoContextMenu);
    design.place(hScroll1_, 3240, 1080, 2775, 615);
    madeNext(hScroll1_);

    command3_ = makeButton(design, this, "Command3", T::start.toString(), 13.5, 6360, 1080, 1935, 615);
    design.setButtonFace(command3_, command3Face);
    madeNext(command3_);
    command1_ = makeButton(design, this, "Command1", T::mixtureButton.toString(), 12, 11040, 1080, 1815, 615);
    madeNext(command1_);
    command4_ = makeButton(design, this, "Command4", T::check.toString(), 12, 13200, 1080, 1575, 615);
    madeNext(command4_);

    // The title after the font: a title given first is measured in the application's default
    // face, which nothing of the window shows, and loading its font engine slowed the start-up.
    frame1_ = new MouseFrame(QString(), this);
    frame1_->setObjectName(QStringLiteral("Frame1"));
    design.setFont(frame1_, fonts::designed(12));
    frame1_->setTitle(T::frame1.toString());
    frame1_->setAutoFillBackground(true);
    design.place(frame1_, 120, 4680, 5535, 3735);
    image3_ = makePicture(design, frame1_, "Image3", ":/image3.png", 2040, 360, Shown::later);
    image2_ = makePicture(design, frame1_, "Image2", ":/image2.png", 120, 360, Shown::later);
    image1_->setAccessibleName(T::image1Name.toString());
    image2_->setAccessibleName(T::image2Name.toString());
    image3_->setAccessibleName(T::image3Name.toString());

    for (std::size_t i = 1; i < focusOrder.size(); ++i)
        setTabOrder(focusOrder[i - 1], focusOrder[i]);
}

void Form5::connectHandlers()
{
    connect(command3_, &QPushButton::clicked, this, &Form5::onCommand3Click);
    connect(command2_, &QPushButton::clicked, this, &Form5::onCommand2Click);
    connect(command1_, &QPushButton::clicked, this, &Form5::onCommand1Click);
    connect(command4_, &QPushButton::clicked, this, &Form5::onCommand4Click);
    connect(hScroll1_, &QScrollBar::valueChanged, this, &Form5::onHScroll1Change);
    // What a pass reads besides the state: a change of any of it wakes a sleeping display.
    connect(hScroll1_, &QScrollBar::valueChanged, loop_, &DisplayLoop::changed);
    connect(picture1_, &CanvasView::drawnOn, loop_, &DisplayLoop::changed);
    // toggled fires inside setChecked, only on a real change, for code and mouse alike: exactly
    // when a box's handler must run. clicked would miss the changes made by code.
    for (const ElementBox& box : elementBoxes) {
        const int n = box.number;
        if (n == mixtureBox)
            connect(check_[n], &QCheckBox::toggled, this, &Form5::onCheck10Click);
        else
            connect(check_[n], &QCheckBox::toggled, this, [this, n] { onElementBoxClick(n); });
        connect(check_[n], &QCheckBox::toggled, loop_, &DisplayLoop::changed);
    }
    connect(picture1_, &CanvasView::mouseDown, this, &Form5::onPicture1MouseDown);
    connect(image1_, &ClickLabel::clicked, this, &Form5::onImage1Click);
    connect(image2_, &ClickLabel::clicked, this, &Form5::onAuthorPictureClick);
    connect(image3_, &ClickLabel::clicked, this, &Form5::onAuthorPictureClick);
    connect(frame1_, &MouseFrame::mouseDown, this, &Form5::onFrame1MouseDown);
    connect(frame1_, &MouseFrame::mouseMove, this, &Form5::onFrame1MouseMove);
    connect(frame1_, &MouseFrame::mouseUp, this, &Form5::onFrame1MouseUp);
    connect(label5_, &ClickLabel::clicked, this, &Form5::onLabel5Click);
}

void Form5::load()
{
    picture1_->show();
    frame1_->hide();
    command4_->hide();
    // The canvas's scale was set with the canvas (main_canvas.cpp).
    platform::initRandom(platform::timeOfDay());
    state_.slitWidth = hScroll1_->value();
    label2_->setText(T::slitCaption.arg(numberText(static_cast<float>(state_.slitWidth) / 10.0f)));
    state_.frameDelayFactor = 1;
    state_.mixtureGasCount = 0;
    state_.loopActive = false;
    label3_->show();
    label4_->show();
    state_.draggingAuthor = false;
    state_.mixtureMode = false;
    state_.clearPending = false;
    state_.countNextPick = false;
    state_.texts[TextSlot::prompt] = T::prompt.toString();
    state_.texts[TextSlot::instructions] = T::instructionsAtStart.toString();
    label5_->setText(T::label5Title.toString());
    label1_->setText(state_.texts[TextSlot::prompt] + state_.texts[TextSlot::instructions]);
    state_.started = false;
}

void Form5::applyResizeRule(int clientHeightTwips)
{
    struct Anchor {
        QWidget* control;
        float left, fromBottom; // twips
    };
    // The element boxes' anchors are in their rows.
    const Anchor anchors[] = {
        {label2_, 100, 7500},    {hScroll1_, 3400, 7500}, {command3_, 6700, 7500}, {command2_, 9000, 7500},
        {command1_, 11300, 7500}, {command4_, 13300, 7500}, {label1_, 100, 2600},  {label3_, 12000, 6400},
        {label4_, 12000, 4400},  {label5_, 11700, 2900},  {picture1_, 100, 6500},
    };
    const float h = static_cast<float>(clientHeightTwips);
    auto anchor = [this, h](const Anchor& a) {
        const float top = h - a.fromBottom; // single precision, as designed
        scale_->design().placeAt(a.control, static_cast<int>(std::lround(a.left)), static_cast<int>(std::lround(top)));
    };
    for (const ElementBox& box : elementBoxes)
        anchor({check_[box.number], static_cast<float>(box.anchor.left), static_cast<float>(box.anchor.fromBottom)});
    for (const Anchor& a : anchors)
        anchor(a);
}

void Form5::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    loop_->changed();
}

void Form5::closeEvent(QCloseEvent* event)
{
    // Closing the spectroscope ends the program: every loop level ends without another pass or
    // erase, each level's caller running what follows it. A close comes between two passes.
    Q_ASSERT_X(!drawingPass_, "Form5::closeEvent", "the close handled while a pass draws");
    closing_ = true;
    state_.loopActive = false;
    state_.started = false;
    loop_->endStopped();
    if (QWidget* other = colourMixingWindow())
        other->hide();
    // A dialog left open (a save, a print, the help) would keep its own loop running, and with
    // it the program, after the pupil closed the window.
    rejectOpenDialogs();
    event->accept();
    // Closed while hidden behind the colour-mixing window, it is no last window whose close
    // would end the program by itself.
    QCoreApplication::quit();
}

void Form5::mousePressEvent(QMouseEvent* event) { event->accept(); }
