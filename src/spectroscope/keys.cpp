// SPDX-License-Identifier: GPL-3.0-or-later
// Keys and touch for what the design reaches only with a mouse click: the window switch, the
// author panel, the help; and the spectrum's keyboard cursor.

#include "spectroscope/form5.h"
#include "spectroscope/texts.h"
#include "both_windows/texts.h"

#include "design/controls.h"
#include "design/key_help.h"
#include "platform/number_text.h"
#include "design/shortcuts.h"
#include "design/touch_presses.h"
#include "design/window_scale.h"
#include "spectrum/canvas_keyboard.h"
#include "spectrum/canvas_view.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollBar>

#include <cmath>
#include <functional>

namespace T = form5_texts;

namespace {

// Escape belongs to the author panel only while the panel is open; otherwise it stays free for
// whatever else the window does with it (leaving full screen). Taking the shortcut override
// keeps a window shortcut on Escape from firing first while the panel wants the key.
class PanelEscape : public QObject {
public:
    PanelEscape(QWidget* window, std::function<bool()> wanted, std::function<void()> act)
        : QObject(window), wanted_(std::move(wanted)), act_(std::move(act))
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Escape || (key->modifiers() & ~Qt::KeypadModifier) || !wanted_())
            return false;
        key->accept();
        if (event->type() == QEvent::KeyPress)
            act_();
        return true;
    }

private:
    std::function<bool()> wanted_;
    std::function<void()> act_;
};

} // namespace

void Form5::installKeysAndTouch()
{
    // The cursor's two heights: the band, where each line takes its colour, and the black field
    // below the ruler's numbers, where the emission lines stand.
    CanvasKeyboard::of(picture1_)->setRows({-100.0f, 150.0f});
    // A screen reader hears where the cursor stands, in the read-out's own numbers.
    const QString canvasName = picture1_->accessibleName();
    connect(CanvasKeyboard::of(picture1_), &CanvasKeyboard::cursorMoved, this, [this, canvasName] {
        const float x = static_cast<float>(picture1_->userPointOfPixel(CanvasKeyboard::of(picture1_)->pixel()).x());
        const QString name = T::picture1Cursor.arg(canvasName, numberText(std::floor(std::fabs(x))));
        if (picture1_->accessibleName() == name)
            return;
        picture1_->setAccessibleName(name);
        QAccessibleEvent changed(picture1_, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&changed);
    });
    picture1_->setAccessibleDescription(T::picture1Keys.toString());
    hScroll1_->setAccessibleDescription(T::hScroll1Keys.toString());
    label5_->setAccessibleDescription(T::label5Keys.toString());
    image1_->setAccessibleDescription(T::image1Keys.toString());
    image2_->setAccessibleDescription(T::panelCloseKeys.toString());
    image3_->setAccessibleDescription(T::panelCloseKeys.toString());
    frame1_->setAccessibleDescription(T::frame1Keys.toString());

    addWindowShortcut(this, QKeySequence(Qt::Key_F1), [this] { key_help::show(this, shared_texts::keyHelpShown(), scale_->factor()); });
    addWindowShortcut(this, QKeySequence(Qt::Key_F2), [this] { onLabel5Click(); });
    addWindowShortcut(this, QKeySequence(Qt::Key_F3), [this] { onImage1Click(); });
    new PanelEscape(
        this, [this] { return frame1_->isVisible(); },
        [this] {
            if (state_.draggingAuthor)
                state_.draggingAuthor = false;
            else
                onAuthorPictureClick();
        });

    // A finger has no hover: without this the panel would stay caught on it after the lift and
    // jump at the next touch anywhere on it.
    new TouchPresses(frame1_, TouchPresses::Tap::atTouch, [this] { state_.draggingAuthor = false; });
}
