// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "spectroscope/state.h"

#include <QWidget>

#include <array>

class QCheckBox;
class QLabel;
class QPushButton;
class QScrollBar;
class CanvasView;
class ClickLabel;
class MouseFrame;
class SpectrumCanvas;
class WindowScale;

// The spectroscope: the main window, its controls, its state and its three procedures.
//
// Where the code is:
//   form5.cpp         the controls, the load step, the resize rule, the close
//   display_loop.cpp  the display loop and run control: Command3, Command2, HScroll1, erasing
//   element_lines.cpp drawing a box's line set (Показ1), element_boxes.h what each box is
//   quiz.cpp          the element boxes' handlers and the gas-mixture quiz: Command1, Command4
//   probe.cpp         the wavelength probe: presses on Picture1
//   author_panel.cpp  the author panel (Image1, Frame1 and its pictures), the window switch
//
// Re-entrancy. The display loop is not a timer: Показ runs inside the handler that started it,
// and every event of the pupil's is handled inside a pass's wait (platform::waitPumpingEvents).
// These rules keep that safe; the Q_ASSERTs in display_loop.cpp and form5.cpp check them in
// the sanitizer build, where the storm runs.
//   1. A pass is never entered from inside a pass. Events are handled only in the wait, so no
//      handler (a start, a quiz, the close) runs while a pass is drawing; a loop started from a
//      handler nests inside the running pass's wait, never inside its drawing.
//   2. Nesting is bounded: Показ is entered only below maxLoopDepth. A start at the bound
//      leaves the running loop to carry on with the new run; a quiz start at the bound restarts
//      the quiz in the running loop (quiz.cpp).
//   3. No pass after the close: closing sets closing_, every wait returns at once, and every
//      loop level unwinds without drawing or erasing again.
//   4. One stop ends every level: stopping clears loopActive, which each level reads before
//      its next pass.
//   5. Waits nest as the loops do, and each ends by itself: a wait's wake-up timer lives on
//      that wait's own frame (platform::realWait), so it can never fire into a wait that has
//      already returned, and an inner wait returning leaves the outer one waiting still.
class Form5 : public QWidget {
    Q_OBJECT
public:
    Form5();
    ~Form5() override;

    SpectroscopeState& state() { return state_; }
    const SpectroscopeState& state() const { return state_; }
    SpectrumCanvas& canvas();

    // Element box N, 1..11.
    QCheckBox* elementBox(int n) const { return check_[n]; }

    // The display loop: passes while loopActive is set, each pass drawing the ticked boxes'
    // lines and the ruler, then waiting while the pupil's events are handled.
    void Показ();
    // The lines of the set just loaded into the state.
    void Показ1();
    // Erases the canvas back to its picture.
    void стирание();

    // How many display loops are running, nested one inside another's wait.
    int loopDepth() const { return loopDepth_; }
    // Quiz starts beyond this depth restart the quiz in the running loop instead of nesting.
    static constexpr int maxLoopDepth = 100;

    // The printed page's account of the window: the gases ticked (during a quiz only that it is
    // a mixture, never which gases) and the slit width.
    QString worksheetDetails() const;

    // The colour-mixing window, once the pupil has opened it; null before.
    QWidget* colourMixingWindow() const;

    // Zoom and full screen of this window.
    WindowScale& windowScale() { return *scale_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    // Building the window (form5.cpp).
    void buildControls();
    void connectHandlers();
    // Keys and touch beside the designed mouse handling (keys.cpp).
    void installKeysAndTouch();
    void load();
    void applyResizeRule(int clientHeightTwips);

    // Run control (display_loop.cpp).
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

    void setLabel1Colours(ColourValue back, ColourValue fore);

    // What a pass draws from besides the canvas: the element boxes, the slit and the mode.
    struct PassInputs {
        std::array<bool, 12> ticked{}; // 1..11
        int slit = 0;
        bool mixtureMode = false;
        const SpectrumCanvas* canvas = nullptr;
        bool operator==(const PassInputs&) const = default;
    };
    PassInputs passInputs();
    // The drawing of one pass, remembered for the passes after it.
    void drawPass(bool onErasedCanvas);
    // The erase and the pass after it would bring back exactly the picture shown now.
    bool erasedPassRepeats();
    // A pass without an erase before it would leave exactly the picture shown now.
    bool passRepeatsOnCanvas();
    // Nothing the end of the current wait leads to can change what a pupil sees or the state.
    bool nothingToRedraw();

    // The last pass drawn on the canvas. A pass is a function of its inputs and of the picture
    // it finds, so while neither has moved, drawing it again would change nothing.
    struct FrameMemo {
        bool valid = false;
        PassInputs inputs;
        quint64 left = 0;        // the canvas's generation when the pass had drawn its frame
        bool fromErased = false; // the pass found the canvas freshly erased
        bool fixpoint = false;   // the pass left the very picture it found
    };
    FrameMemo memo_;

    SpectroscopeState state_;
    // Set once the window is closing: every wait and every loop level returns at once (rule 3).
    bool closing_ = false;
    int loopDepth_ = 0;
    // Set while a pass draws, between its start and its wait (rule 1).
    bool drawingPass_ = false;
    class Form12* form12_ = nullptr;

    WindowScale* scale_ = nullptr;
    std::array<QCheckBox*, 12> check_{}; // 1..11; 0 unused
    QPushButton* command1_ = nullptr;
    QPushButton* command2_ = nullptr;
    QPushButton* command3_ = nullptr;
    QPushButton* command4_ = nullptr;
    QLabel* label1_ = nullptr;
    QLabel* label2_ = nullptr;
    QLabel* label3_ = nullptr;
    QLabel* label4_ = nullptr;
    ClickLabel* label5_ = nullptr;
    QScrollBar* hScroll1_ = nullptr;
    CanvasView* picture1_ = nullptr;
    MouseFrame* frame1_ = nullptr;
    ClickLabel* image1_ = nullptr;
    ClickLabel* image2_ = nullptr;
    ClickLabel* image3_ = nullptr;
};
