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

// The spectroscope: the main window, its controls, its state and its three procedures.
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

    // The colour-mixing window, once the pupil has opened it; null before.
    QWidget* colourMixingWindow() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void buildControls();
    void connectHandlers();
    // Keys and touch beside the designed mouse handling (keys.cpp).
    void installKeysAndTouch();
    void load();
    void applyResizeRule(int clientHeightTwips);

    // Run control.
    void onCommand3Click();
    void onCommand2Click();
    void onHScroll1Change();
    void slitWidthReadout();
    void untickAllBoxes();

    // Element boxes and quiz.
    void onElementBoxClick(int n);
    void onCheck10Click();
    void onCommand1Click();
    void onCommand4Click();

    // Probe.
    void onPicture1MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, float x, float y);

    // Author panel and window switch.
    void onImage1Click();
    void onAuthorPictureClick();
    void onFrame1MouseDown(int button, int x, int y);
    void onFrame1MouseMove(int button, int x, int y);
    void onFrame1MouseUp(int button, int x, int y);
    void onLabel5Click();
    void onForm12BackgroundClick();

    void setLabel1Colours(ColourValue back, ColourValue fore);

    SpectroscopeState state_;
    // Set once the window is closing: every wait and every loop level returns at once.
    bool closing_ = false;
    int loopDepth_ = 0;
    class Form12* form12_ = nullptr;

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
