#pragma once

#include "platform/colour.h"

#include <QString>
#include <QWidget>

#include <cstdint>

class QFrame;
class QLabel;
class QPushButton;
class CanvasView;
class SpectrumCanvas;

// The colour-mixing window's state; it survives while the window is hidden.
struct ColourMixingState {
    // Which colour the latest press on the canvas counts as: 0 after load, then 1 or 2.
    std::int16_t pickNumber = 0;
    // The latest left-button pick read the second colour.
    bool secondPicked = false;
    ColourValue firstColour = colour::black;
    ColourValue secondColour = colour::black;
    // (secondColour + firstColour) / 255 on the packed values, with its fraction.
    double mixValue = 0.0;
};

// The colour-mixing window: a spectrum to pick two colours from, each shown in its own label,
// and their mix in a colour box.
class Form12 : public QWidget {
    Q_OBJECT
public:
    // A top-level window owned by `owner` and destroyed with it; loaded here.
    explicit Form12(QWidget* owner);
    ~Form12() override;

    SpectrumCanvas& canvas();
    const ColourMixingState& state() const;

signals:
    // A left click on the window's own surface, not on any of its controls.
    void backgroundClicked();
    // The pupil closed the window from its title bar; the window itself stays as it is.
    void closeRequested();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void load();
    void onCommand1Click();
    void onPicture1MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, float x, float y);

    ColourMixingState state_;
    bool backgroundPressed_ = false;

    CanvasView* picture1_ = nullptr;
    QLabel* label1_ = nullptr;
    QLabel* label2_ = nullptr;
    QLabel* label3_ = nullptr;
    QPushButton* command1_ = nullptr;
    QFrame* picture2_ = nullptr;
};
