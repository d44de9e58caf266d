// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/colour.h"
#include "design/controls.h"

#include <QString>
#include <QWidget>

#include <cstdint>

class QFrame;
class QLabel;
class QPushButton;
class CanvasView;
class SpectrumCanvas;
class WindowScale;

// The colour-mixing window's state; it survives while the window is hidden.
struct ColourMixingState {
    // Which colour the latest press on the canvas counts as: 0 after load, then 1 or 2.
    std::int16_t pickNumber = 0;
    // The latest left-button pick read the second colour.
    bool secondPicked = false;
    ColourValue firstColour = colour::black;
    ColourValue secondColour = colour::black;
    // Where the latest pick of each colour was made, in nm; 0 before the first.
    float firstWavelength = 0;
    float secondWavelength = 0;
    // (secondColour + firstColour) / 255 on the packed values, with its fraction.
    double mixValue = 0.0;
};

// The colour-mixing window: a spectrum to pick two colours from, each shown in its own label,
// and their mix in a colour box.
class Form12 : public DoubleClickIsPress<QWidget> {
    Q_OBJECT
public:
    // A top-level window owned by `owner` and destroyed with it; loaded here.
    explicit Form12(QWidget* owner);
    ~Form12() override;

    SpectrumCanvas& canvas();
    const ColourMixingState& state() const;
    // Zoom and full screen of this window.
    WindowScale& windowScale() { return *scale_; }

    // The printed page's account of the window: the wavelengths of the two picks.
    QString worksheetDetails() const;

signals:
    // A left click on the window's own surface, not on any of its controls.
    void backgroundClicked();
    // The pupil closed the window from its title bar; the window itself stays as it is.
    void closeRequested();
    // The key for the way back (F2), the keyboard's click on the background.
    void switchBackRequested();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void load();
    void installKeys();
    void onCommand1Click();
    void onPicture1MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, float x, float y);

    ColourMixingState state_;
    ClickWatch backgroundClick_;

    WindowScale* scale_ = nullptr;
    CanvasView* picture1_ = nullptr; // the spectrum the colours are picked from
    QLabel* label1_ = nullptr;       // the first colour picked, as its background, with its number
    QLabel* label2_ = nullptr;       // the second colour picked, likewise
    QLabel* label3_ = nullptr;       // the mix's caption
    QPushButton* command1_ = nullptr; // reset: both colours back to white
    QFrame* picture2_ = nullptr;     // the mix's colour
};
