// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "spectroscope/display_loop.h"
#include "spectroscope/element_boxes.h"
#include "spectroscope/frame_memo.h"
#include "spectroscope/state.h"
#include "spectrum/canvas_view.h"

#include <QWidget>

#include <array>
#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;
class QScrollBar;
class ClickLabel;
class MouseFrame;
class WindowScale;

// The spectroscope: the main window, its controls, its state and its three procedures.
//
// Where the code is:
//   window.cpp        the controls, the load step, the resize rule, the close
//   run_control.cpp   the display loop's steps and run control: Command3, Command2, HScroll1,
//                     erasing; frame_memo.h what the loop remembers of the last pass
//   element_lines.cpp drawing a box's line set (Показ1), element_boxes.h what each box is
//   quiz.cpp          the element boxes' handlers and the gas-mixture quiz: Command1, Command4
//   probe.cpp         the wavelength probe: presses on Picture1, Label1's colours
//   keys.cpp          the keys and touch beside the mouse
//   author_panel.cpp  the author panel (Image1, Frame1 and its pictures), the window switch
//
// The display runs from the event loop: «Пуск» and «Смесь газов» enter a loop level and return
// at once, and the window's DisplayLoop (display_loop.h) makes the passes of the innermost level,
// one after each wait (DisplayLoop::frameWait). Every handler therefore runs between two
// passes, never inside one.
// The level stack's invariants are asserted in display_loop.cpp and run_control.cpp (kept in
// the sanitizer build, where the storm runs): no level is entered, and the loop is not stopped,
// from inside a pass or an unwinding; no level beyond maxLoopDepth; no pass after the close; a
// wait ends only with a level waiting.
class Form5 : public QWidget {
    Q_OBJECT
public:
    Form5();
    ~Form5() override;

    SpectroscopeState& state() { return state_; }
    const SpectroscopeState& state() const { return state_; }
    SpectrumCanvas& canvas() { return picture1_->canvas(); }

    // Element box N, 1..elementBoxCount.
    QCheckBox* elementBox(int n) const { return check_[n]; }

    // The display loop: enters a loop level that makes passes while loopActive is set, each pass
    // drawing the ticked boxes' lines and the ruler; returns once its first pass is drawn.
    // afterLoop is what the caller does once the level has ended (at once if loopActive is false).
    void Показ(std::function<void()> afterLoop = {});
    // Erases the canvas back to its picture.
    void стирание();

    // How many display loop levels are running, the newest innermost.
    int loopDepth() const { return loop_->depth(); }
    // Quiz starts beyond this depth restart the quiz in the running loop instead of nesting.
    static constexpr int maxLoopDepth = DisplayLoop::maxDepth;
    DisplayLoop& displayLoop() { return *loop_; }
    const DisplayLoop& displayLoop() const { return *loop_; }

    // The printed page's account of the window: the gases ticked (during a quiz only that it is
    // a mixture, never which gases) and the slit width.
    QString worksheetDetails() const;

    // The colour-mixing window, once the pupil has opened it; null before.
    QWidget* colourMixingWindow() const;

    // Zoom and full screen of this window.
    WindowScale& windowScale() { return *scale_; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    // Building the window (window.cpp).
    void buildControls();
    void connectHandlers();
    // Keys and touch beside the designed mouse handling (keys.cpp).
    void installKeysAndTouch();
    void load();
    void applyResizeRule(int clientHeightTwips);

    // Run control (run_control.cpp).
    void onCommand3Click();
    void onCommand2Click();
    void onHScroll1Change();
    void slitWidthReadout();
    void untickAllBoxes();

    // Element boxes and quiz (quiz.cpp).
    void onElementBoxClick(int n);
    void onCheck10Click();
    void onCommand1Click();
    void onCommand4Click();

    // Probe (probe.cpp).
    void onPicture1MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, float x, float y);

    // Author panel and window switch (author_panel.cpp).
    void onImage1Click();
    void onAuthorPictureClick();
    void onFrame1MouseDown(int button, int x, int y);
    void onFrame1MouseMove(int button, int x, int y);
    void onFrame1MouseUp(int button, int x, int y);
    void onLabel5Click();
    void onForm12BackgroundClick();

    // Label1's background and text colours (probe.cpp).
    void setLabel1Colours(ColourValue back, ColourValue fore);

    // What the next pass would draw from besides the canvas (run_control.cpp).
    PassInputs passInputs();
    // The loop's steps (run_control.cpp): a pass of the innermost level, and the end of its wait.
    DisplayLoop* makeDisplayLoop();
    void displayPass(DisplayLoop::Level& level);
    void displayWaitOver(DisplayLoop::Level& level);
    // The drawing of one pass, remembered for the passes after it.
    void drawPass(bool onErasedCanvas);
    // Nothing the end of the current wait leads to can change what a pupil sees or the state.
    bool nothingToRedraw();

    FrameMemo memo_; // the last pass drawn on the canvas

    SpectroscopeState state_;
    // Set once the window is closing: every loop level ends, and no pass follows.
    bool closing_ = false;
    // Set while a pass draws.
    bool drawingPass_ = false;
    DisplayLoop* loop_ = nullptr;
    class Form12* form12_ = nullptr;

    WindowScale* scale_ = nullptr;
    OneBased<QCheckBox*, elementBoxCount> check_; // the element boxes by number (element_boxes.h)
    QPushButton* command1_ = nullptr;    // «Смесь газов»: starts a quiz
    QPushButton* command2_ = nullptr;    // «Очистить» / «Ещё раз»: stops, then clears the canvas
    QPushButton* command3_ = nullptr;    // «Пуск» / «Стоп»: starts or stops a run
    QPushButton* command4_ = nullptr;    // «Нажми» / «Проверка»: arms a quiz pick, reports the count
    QLabel* label1_ = nullptr;           // the instructions, and the probe's read-out in its colour
    QLabel* label2_ = nullptr;           // the slit width's read-out
    QLabel* label3_ = nullptr;           // beside the band: run captions, quiz counts and answer
    QLabel* label4_ = nullptr;           // beside the black field: run caption, quiz verdict
    ClickLabel* label5_ = nullptr;       // the title; a click opens the colour-mixing window
    QScrollBar* hScroll1_ = nullptr;     // the slit width, 1..10
    CanvasView* picture1_ = nullptr;     // the spectrum
    MouseFrame* frame1_ = nullptr;       // the author panel, dragged about
    ClickLabel* image1_ = nullptr;       // shows the author panel
    ClickLabel* image2_ = nullptr;       // the author panel's pictures: a click hides it
    ClickLabel* image3_ = nullptr;
};
