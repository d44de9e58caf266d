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

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void buildControls();
    void load();
    void applyResizeRule(int clientHeightTwips);

    SpectroscopeState state_;
    // Set once the window is closing: every wait and every loop level returns at once.
    bool closing_ = false;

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
