// SPDX-License-Identifier: GPL-3.0-or-later
// A long, seeded storm of what a pupil can do with both windows: clicks with every button on
// every control and on both canvases, the slit scroll bar, quiz starts during runs and quizzes
// (down to the nesting bound), the author panel, window switches, resizes, minimising and
// closing; keys (Tab, arrows, Space, Enter, Esc, the F keys, zoom and worksheet keys, whose
// dialogs are answered, cancelled, or left open while the main window is closed) and fingers on
// a touch screen (taps, moves, holds). Every event happens inside whatever display loops are running at that moment, and
// the window's invariants are checked after each event and at each pass.
//
// LUMENICA_STORM_SEEDS picks the seeds ("1-5", "3,7,10-12"), LUMENICA_STORM_EVENTS the number
// of events per seed, LUMENICA_STORM_TRACE=1 prints every event as it happens (for a crash,
// whose last events no failure message can report). A failure names its seed and event index;
// the same seed and event count replay the same storm.

#include "colour_mixing/form12.h"
#include "platform/number_text.h"
#include "platform/platform.h"
#include "design/touch_presses.h"
#include "design/window_scale.h"
#include "spectroscope/element_boxes.h"
#include "spectroscope/form5.h"
#include "spectroscope/state.h"
#include "support/controls.h"
#include "support/expected_texts.h"
#include "support/storm_harness.h"
#include "support/test_main.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointingDevice>
#include <QPrintDialog>
#include <QTemporaryDir>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QWindow>
#include <QtTest>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <deque>
#include <functional>
#include <optional>
#include <random>
#include <vector>

namespace {

// The ordinary run: a few thousand events on a few seeds, each seed with one dive to the
// nesting bound. The long form sets LUMENICA_STORM_EVENTS to tens of thousands.
constexpr int defaultEvents = 2500;
const char* const defaultSeeds = "1-4";

const QString& stopCaption = expected_texts::stop;
const QString& startCaption = expected_texts::start;
const QString& slitPrefix = expected_texts::slitPrefix;
const QString& slitSuffix = expected_texts::slitSuffix;

constexpr QSize form5Designed{1001, 567};
constexpr QSize form12Designed{974, 477};

// No level may make another pass after the final stop or the close; this many passes are taken
// for a loop that never ends, so that the test fails instead of hanging.
constexpr int runawayPasses = 2000;

// Every event moves the test clock of the mouse on by this much, so clicks nested inside a click
// that is still running its loop never pair up into double-clicks by accident.
constexpr int mouseDelayMs = 1000;

QString buttonName(Qt::MouseButton b)
{
    switch (b) {
    case Qt::LeftButton: return QStringLiteral("left");
    case Qt::RightButton: return QStringLiteral("right");
    case Qt::MiddleButton: return QStringLiteral("middle");
    case Qt::BackButton: return QStringLiteral("back");
    case Qt::ForwardButton: return QStringLiteral("forward");
    default: return QStringLiteral("button");
    }
}

QString nameOf(const QWidget* w)
{
    if (!w)
        return QStringLiteral("nothing");
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// What the pupil does; each kind has a weight in each phase of the storm.
enum Kind {
    // On the spectroscope.
    elementBox, mixtureBox, quizStart, clearButton, startStop, stopAndStart, quizCheck, label, titleLabel, authorPicture,
    authorHide, probe, probeDouble, panelPress, panelRelease, pointerMove, slitArrow, slitTrack, slitKeys,
    anywhere, doubleClickAny, resize, minimise, keyPress, worksheetKey, touch,
    // On the colour-mixing window.
    pick, resetPicks, mixingLabel, mixingBackground, mixingAnywhere, mixingClose, mixingMove, mixingResize,
    mixingMinimise, mixingKey, mixingWorksheetKey, mixingTouch,
    kindCount
};

constexpr int firstMixingKind = pick;

// The storm runs in phases: a mixed one, a dive (quiz starts and nothing that stops, so the
// loops nest down to the bound), one about the two windows, one about the author panel.
enum Phase { mixed, dive, windows, panel, phaseCount };

struct KindInfo {
    const char* name;
    std::array<int, phaseCount> weight; // mixed, dive, windows, panel
};

constexpr std::array<KindInfo, kindCount> kinds{{
    {"element box", {12, 6, 6, 4}},
    {"Check10", {4, 2, 2, 1}},
    {"Command1", {6, 80, 3, 2}},
    {"Command2", {4, 0, 3, 2}},
    {"Command3", {7, 0, 4, 3}},
    {"Command3 twice", {4, 0, 2, 2}},
    {"Command4", {5, 4, 2, 2}},
    {"label", {3, 1, 2, 2}},
    {"Label5", {3, 0, 14, 2}},
    {"Image1", {2, 1, 2, 10}},
    {"Image2/3", {2, 0, 2, 6}},
    {"Picture1", {10, 6, 4, 4}},
    {"Picture1 double", {2, 1, 1, 1}},
    {"Frame1 press", {3, 1, 2, 14}},
    {"release", {3, 1, 2, 10}},
    {"move", {4, 2, 3, 16}},
    {"HScroll1 arrow", {4, 2, 2, 2}},
    {"HScroll1 track", {2, 1, 1, 1}},
    {"HScroll1 value", {4, 2, 2, 2}},
    {"anywhere", {6, 0, 4, 4}},
    {"double-click", {2, 0, 1, 1}},
    {"resize", {3, 1, 8, 2}},
    {"minimise", {1, 0, 4, 1}},
    {"key", {14, 4, 8, 8}},
    {"worksheet key", {1, 0, 1, 1}},
    {"touch", {8, 2, 4, 10}},
    {"Form12 Picture1", {10, 2, 6, 6}},
    {"Form12 Command1", {3, 1, 3, 3}},
    {"Form12 label", {3, 1, 2, 2}},
    {"Form12 background", {5, 30, 8, 6}},
    {"Form12 anywhere", {4, 0, 4, 4}},
    {"Form12 close", {2, 10, 5, 2}},
    {"Form12 move", {3, 0, 2, 2}},
    {"Form12 resize", {2, 0, 6, 2}},
    {"Form12 minimise", {1, 0, 3, 1}},
    {"Form12 key", {8, 2, 5, 4}},
    {"Form12 worksheet key", {1, 0, 1, 1}},
    {"Form12 touch", {6, 2, 4, 3}},
}};

// The keys a pupil may press, with how often: moving the focus, the controls' own keys, the
// windows' keys. Keys the build does not know yet (zoom) simply do nothing.
struct KeyInfo {
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    int weight;
};
const KeyInfo keyTable[] = {
    {Qt::Key_Tab, Qt::NoModifier, 10},       {Qt::Key_Backtab, Qt::ShiftModifier, 6},
    {Qt::Key_Left, Qt::NoModifier, 8},       {Qt::Key_Right, Qt::NoModifier, 8},
    {Qt::Key_Up, Qt::NoModifier, 5},         {Qt::Key_Down, Qt::NoModifier, 5},
    {Qt::Key_Left, Qt::ShiftModifier, 3},    {Qt::Key_Right, Qt::ShiftModifier, 3},
    {Qt::Key_Space, Qt::NoModifier, 8},      {Qt::Key_Return, Qt::NoModifier, 6},
    {Qt::Key_Enter, Qt::KeypadModifier, 2},  {Qt::Key_Return, Qt::ShiftModifier, 3},
    {Qt::Key_Escape, Qt::NoModifier, 5},     {Qt::Key_F1, Qt::NoModifier, 2},
    {Qt::Key_F2, Qt::NoModifier, 4},         {Qt::Key_F3, Qt::NoModifier, 3},
    {Qt::Key_F11, Qt::NoModifier, 1},        {Qt::Key_Equal, Qt::ControlModifier, 1},
    {Qt::Key_Plus, Qt::ControlModifier, 1},  {Qt::Key_Minus, Qt::ControlModifier, 1},
    {Qt::Key_0, Qt::ControlModifier, 1},     {Qt::Key_Home, Qt::NoModifier, 2},
    {Qt::Key_End, Qt::NoModifier, 2},        {Qt::Key_PageUp, Qt::NoModifier, 2},
    {Qt::Key_PageDown, Qt::NoModifier, 2},   {Qt::Key_C, Qt::ControlModifier, 1},
};

// The worksheet keys that open a dialog: save, print, print preview.
const KeyInfo dialogKeys[] = {
    {Qt::Key_S, Qt::ControlModifier, 3},
    {Qt::Key_P, Qt::ControlModifier, 2},
    {Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier, 1},
};

QString keyName(const KeyInfo& k)
{
    return QKeySequence(k.mods | k.key).toString(QKeySequence::PortableText);
}

class Storm {
public:
    struct Stats {
        int events = 0;
        int passes = 0;
        int deepest = 0;
        int quizPresses = 0;
        int boundPresses = 0; // quiz starts pressed with maxLoopDepth levels already running
        int switches = 0;
        int depthAtEnd = 0;
        int keys = 0;
        int touches = 0;
        int holds = 0;
        int dialogs = 0;
        int dialogsAnswered = 0;
        int closedOverDialog = 0; // 1 when the storm ended by closing Form5 under an open dialog
    };

    // sleeping: the program's own wait, which sleeps while nothing can change the frame; the
    // pupil's events then come one after another, the display's passes between them as its
    // timer makes them, also during its sleep. Otherwise each wait is held until the storm's
    // events for it have run, so a seed replays the same passes between the same events.
    Storm(Form5& form, unsigned seed, int events, bool sleeping = false)
        : form_(form), seed_(seed), budget_(events), rng_(seed), programRng_(seed ^ 0x9e3779b9u),
          phaseRng_(seed ^ 0x85ebca6bu),
          closeInside_(seed % 2 == 1), trace_(qEnvironmentVariableIntValue("LUMENICA_STORM_TRACE") != 0),
          sleeping_(sleeping)
    {
        if (sleeping_)
            watchSleeps();
        for (const ElementBox& box : elementBoxes)
            check_[box.number] = control<QCheckBox>(QStringLiteral("Check%1").arg(box.number));
        for (int n = 1; n <= 4; ++n)
            command_[n] = control<QPushButton>(QStringLiteral("Command%1").arg(n));
        for (int n = 1; n <= 5; ++n)
            label_[n] = control<QLabel>(QStringLiteral("Label%1").arg(n));
        for (int n = 1; n <= 3; ++n)
            image_[n] = control<QWidget>(QStringLiteral("Image%1").arg(n));
        slit_ = control<QScrollBar>(QStringLiteral("HScroll1"));
        picture_ = control<QWidget>(QStringLiteral("Picture1"));
        frame_ = control<QWidget>(QStringLiteral("Frame1"));
    }

    // The program's clock, its random numbers and its wait: the wait is the storm's driver.
    platform::Overrides hooks()
    {
        platform::Overrides h;
        h.wait = [this](double) { return atWait(); };
        // From five seconds before midnight on, so some seeds wait across it.
        h.timeOfDay = [this] {
            clock_ += 0.005f;
            if (clock_ >= 86400.0f)
                clock_ -= 86400.0f;
            return clock_;
        };
        h.initRandom = [](float) {}; // the quiz seeds from the clock; the storm's stream stays its own
        h.randomUnit = [this] { return static_cast<float>(programRng_() >> 8) / 16777216.0f; };
        return h;
    }

    // Runs the whole storm and its end; the text of the first broken rule, or empty.
    QString run()
    {
        const fixture::StrayWindowWatch watch([this](QWidget* w) {
            fail(QStringLiteral("a %1 %2 of %3 opened, which the program never shows; its modal loop holds "
                                "the pupil's input while it is open")
                     .arg(QString::fromLatin1(w->metaObject()->className()),
                          w->windowType() == Qt::Popup ? QStringLiteral("popup") : QStringLiteral("window"),
                          nameOf(w->parentWidget())));
        }, [this](QWidget* w) { return expectDialog(w); });
        while (done_ < budget_ && failure_.isEmpty() && !finishing_) {
            if (!sleeping_ && waitBegun_) {
                // A held wait: its events, then its end, and the next pass.
                const int k = *std::exchange(waitBegun_, std::nullopt);
                driveWait(k);
            } else if (!sleeping_ && form_.loopDepth() > 0) {
                // A wait's events may have ended with a dialog's answer still queued.
                QCoreApplication::processEvents();
                if (!waitBegun_ && form_.loopDepth() > 0 && !form_.displayLoop().sleeping())
                    form_.displayLoop().endWait();
            } else {
                step();
            }
        }
        if (failure_.isEmpty() && !finishing_)
            finish();
        // A stop or a close has ended every level; a display still running has run away.
        if (failure_.isEmpty() && form_.loopDepth() > 0)
            fail(QStringLiteral("%1 levels still run after the storm's end").arg(form_.loopDepth()));
        if (failure_.isEmpty())
            checkEnd();
        releaseHeld();
        return failure_.isEmpty() ? QString() : report();
    }

    const Stats& stats() const { return stats_; }

private:
    template <typename W>
    W* control(const QString& name)
    {
        return fixture::control<W>(form_, name);
    }

    Form12* form12() const { return qobject_cast<Form12*>(form_.colourMixingWindow()); }

    // The window the pupil sees; the other one is hidden and cannot be clicked.
    QWidget* top() const
    {
        if (form_.isVisible() || !form12())
            return &form_;
        return form12();
    }

    int uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    bool chance(double p) { return std::bernoulli_distribution(p)(rng_); }

    Qt::MouseButton anyButton()
    {
        static constexpr std::array<Qt::MouseButton, 5> buttons{Qt::LeftButton, Qt::RightButton, Qt::MiddleButton,
                                                                Qt::BackButton, Qt::ForwardButton};
        std::discrete_distribution<int> d{55, 25, 12, 4, 4};
        return buttons[d(rng_)];
    }

    Qt::MouseButton mostlyLeft() { return chance(0.85) ? Qt::LeftButton : anyButton(); }

    Qt::KeyboardModifiers anyModifiers()
    {
        if (chance(0.85))
            return Qt::NoModifier;
        static const std::array<Qt::KeyboardModifiers, 4> mods{Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier,
                                                                Qt::ShiftModifier | Qt::ControlModifier};
        return mods[uniform(0, 3)];
    }

    QPoint randomPointIn(const QWidget* w)
    {
        return {uniform(0, std::max(0, w->width() - 1)), uniform(0, std::max(0, w->height() - 1))};
    }

    // A mixed start, then a dive, so that every seed of an ordinary run reaches the bound; then
    // phases drawn at random. Their own generator keeps a seed's storm the same whatever its
    // length, so a shorter replay is a prefix of the longer run.
    Phase phaseAt(int event)
    {
        while (phaseEnds_.empty() || event >= phaseEnds_.back().first) {
            const int at = phaseEnds_.empty() ? 0 : phaseEnds_.back().first;
            if (phaseEnds_.empty())
                phaseEnds_.push_back({std::uniform_int_distribution<int>(150, 500)(phaseRng_), mixed});
            else if (phaseEnds_.size() == 1)
                phaseEnds_.push_back({at + 350, dive});
            else
                phaseEnds_.push_back({at + std::uniform_int_distribution<int>(150, 700)(phaseRng_),
                                      static_cast<Phase>(std::discrete_distribution<int>{4, 1, 2, 2}(phaseRng_))});
        }
        for (const auto& [end, phase] : phaseEnds_)
            if (event < end)
                return phase;
        return mixed;
    }

    // ---- the driver ------------------------------------------------------------------------

    // As a wait begins, right after a pass.
    platform::Wait atWait()
    {
        ++stats_.passes;
        stats_.deepest = std::max(stats_.deepest, form_.loopDepth());
        if (closed_)
            ++passesAfterClose_;
        if (stopped_)
            ++passesAfterStop_;
        if (failure_.isEmpty()) {
            if (const QString v = violation(); !v.isEmpty())
                fail(QStringLiteral("at a pass: ") + v);
        }
        if (stopped_ && passesAfterStop_ > runawayPasses && failure_.isEmpty())
            fail(QStringLiteral("the loops went on making passes after the final stop"));
        if (closed_ && passesAfterClose_ > runawayPasses)
            qFatal("seed %u: the loops went on making passes after Form5 was closed", seed_);
        if (sleeping_)
            return {.seconds = 0, .maySleep = true};
        waitBegun_ = form_.displayLoop().waitsBegun();
        return {.seconds = 0, .maySleep = false, .held = true};
    }

    // The events of held wait k, then its end (unless they began another wait or ended the
    // display), which makes the innermost level's next pass.
    void driveWait(int k)
    {
        if (failure_.isEmpty() && !finishing_ && secondClick_) {
            log(QStringLiteral("second click of the double-click"));
            deliverSecondClick();
            if (failure_.isEmpty()) {
                if (const QString v = violation(); !v.isEmpty())
                    fail(v);
            }
        }
        if (failure_.isEmpty() && !finishing_) {
            // Often no event at all between two passes, sometimes several.
            const int batch = std::discrete_distribution<int>{30, 45, 15, 7, 3}(rng_);
            for (int i = 0; i < batch && done_ < budget_ && failure_.isEmpty() && !finishing_; ++i)
                step();
        }
        if (!failure_.isEmpty() && !closed_) {
            // Ends every level at once, so the failure can be reported at the top.
            closed_ = true;
            form_.close();
        }
        if (!waitBegun_ && form_.loopDepth() > 0 && form_.displayLoop().waitsBegun() == k)
            form_.displayLoop().endWait();
    }

    // The sleeping storm's watch, on the event dispatcher: the program's fault would be a display
    // asleep, no timer armed, although what it shows had changed (a change that woke nothing),
    // while the program waited for watchBlockMs with nothing to do.
    static constexpr int watchBlockMs = 2000;

    void watchSleeps()
    {
        auto* dispatcher = QAbstractEventDispatcher::instance();
        QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, &watchContext_, [this] {
            blocked_ = true;
            const DisplayLoop& loop = form_.displayLoop();
            blockedWithChange_ = loop.sleeping() && !loop.nothingToRedraw() && !QApplication::activeModalWidget()
                                 && !QApplication::activePopupWidget();
            blockedSince_.start();
        });
        QObject::connect(dispatcher, &QAbstractEventDispatcher::awake, &watchContext_, [this] {
            if (!blocked_)
                return;
            blocked_ = false;
            const qint64 ms = blockedSince_.elapsed();
            if (blockedWithChange_ && ms > watchBlockMs && failure_.isEmpty() && !finishing_ && !closed_)
                fail(QStringLiteral("the display slept %1 ms although what it shows had changed, and nothing "
                                    "woke it")
                         .arg(ms));
        });
    }

    void step()
    {
        ++done_;
        ++stats_.events;
        QWidget* t = top();
        if (t->isMinimized()) {
            if (chance(0.7)) {
                log(QStringLiteral("restore %1").arg(nameOf(t)));
                t->showNormal();
            } else {
                log(QStringLiteral("nothing (%1 minimised)").arg(nameOf(t)));
            }
        } else {
            perform(pickKind(t != &form_));
        }
        QCoreApplication::processEvents();
        if (failure_.isEmpty()) {
            if (const QString v = violation(); !v.isEmpty())
                fail(v);
        }
        if (sleeping_ && failure_.isEmpty()) {
            // Once the events are handled, a display asleep must have nothing to redraw.
            const DisplayLoop& loop = form_.displayLoop();
            if (loop.sleeping() && !loop.nothingToRedraw() && !QApplication::activeModalWidget())
                fail(QStringLiteral("the display sleeps although what it shows has changed"));
        }
    }

    Kind pickKind(bool onMixing)
    {
        const Phase phase = phaseAt(done_);
        std::array<int, kindCount> w{};
        for (int k = 0; k < kindCount; ++k)
            if ((k >= firstMixingKind) == onMixing)
                w[k] = kinds[k].weight[phase];
        return static_cast<Kind>(std::discrete_distribution<int>(w.begin(), w.end())(rng_));
    }

    void perform(Kind kind)
    {
        const QString name = QString::fromLatin1(kinds[kind].name);
        switch (kind) {
        case elementBox: clickBox(check_[uniformBox()], name); break;
        case mixtureBox: clickBox(check_[10], name); break;
        case quizStart: clickControl(command_[1], mostlyLeft(), centreish(command_[1]), name); break;
        case clearButton: clickControl(command_[2], mostlyLeft(), centreish(command_[2]), name); break;
        case startStop: clickControl(command_[3], mostlyLeft(), centreish(command_[3]), name); break;
        case stopAndStart:
            // "Стоп" and at once "Пуск" again: the second press lands in the wait of the level
            // that the first one is unwinding.
            atControl(Action::doubleClick, command_[3], Qt::LeftButton, centreish(command_[3]), name);
            break;
        case quizCheck: clickControl(command_[4], mostlyLeft(), centreish(command_[4]), name); break;
        case label: {
            QLabel* l = label_[uniform(1, 4)];
            clickControl(l, anyButton(), randomPointIn(l), name);
            break;
        }
        case titleLabel: clickControl(label_[5], mostlyLeft(), centreish(label_[5]), name); break;
        case authorPicture: clickControl(image_[1], mostlyLeft(), centreish(image_[1]), name); break;
        case authorHide: {
            QWidget* img = image_[uniform(2, 3)];
            if (!frame_->isVisible())
                img = image_[1];
            clickControl(img, mostlyLeft(), centreish(img), name);
            break;
        }
        case probe: {
            const Action a = chance(0.15) ? Action::press : Action::click;
            atControl(a, picture_, anyButton(), randomPointIn(picture_), name);
            break;
        }
        case probeDouble: atControl(Action::doubleClick, picture_, anyButton(), randomPointIn(picture_), name); break;
        case panelPress:
            if (!frame_->isVisible())
                clickControl(image_[1], Qt::LeftButton, centreish(image_[1]), name + QStringLiteral(" (shows it)"));
            else
                atControl(Action::press, frame_, anyButton(), randomPointIn(frame_), name);
            break;
        case panelRelease: releaseOrClickPanel(name); break;
        case pointerMove: moveOver(&form_, name); break;
        case slitArrow: {
            const int x = chance(0.5) ? 3 : slit_->width() - 4;
            clickControl(slit_, mostlyLeft(), QPoint(x, slit_->height() / 2), name);
            break;
        }
        case slitTrack: clickControl(slit_, mostlyLeft(), randomPointIn(slit_), name); break;
        case slitKeys: {
            const int v = uniform(slit_->minimum(), slit_->maximum());
            log(QStringLiteral("%1 := %2").arg(name).arg(v));
            slit_->setValue(v);
            break;
        }
        case anywhere: {
            const Action a = chance(0.1) ? Action::press : Action::click;
            atWindow(a, &form_, anyButton(), randomPointIn(&form_), name);
            break;
        }
        case doubleClickAny: {
            static constexpr int picks = 4;
            QWidget* targets[picks] = {check_[uniformBox()], command_[uniform(1, 4)], label_[uniform(1, 5)], slit_};
            QWidget* target = targets[uniform(0, picks - 1)];
            atControl(Action::doubleClick, target, mostlyLeft(), centreish(target), name);
            break;
        }
        case resize: resizeWindow(&form_, form5Designed, name); break;
        case minimise: minimiseWindow(&form_, name); break;
        case keyPress: pressKey(&form_, name); break;
        case worksheetKey: pressWorksheetKey(&form_, name); break;
        case touch: touchOn(&form_, name); break;

        case pick: {
            Form12* f = form12();
            auto* canvas = f->findChild<QWidget*>(QStringLiteral("Picture1"));
            atControl(chance(0.1) ? Action::doubleClick : Action::click, canvas, anyButton(), randomPointIn(canvas),
                      name);
            break;
        }
        case resetPicks: {
            auto* b = form12()->findChild<QWidget*>(QStringLiteral("Command1"));
            clickControl(b, mostlyLeft(), centreish(b), name);
            break;
        }
        case mixingLabel: {
            static const QString names[] = {QStringLiteral("Label1"), QStringLiteral("Label2"),
                                            QStringLiteral("Label3"), QStringLiteral("Picture2")};
            auto* l = form12()->findChild<QWidget*>(names[uniform(0, 3)]);
            clickControl(l, anyButton(), randomPointIn(l), name);
            break;
        }
        case mixingBackground: {
            Form12* f = form12();
            QPoint p;
            if (!barePoint(f, p)) {
                resizeWindow(f, form12Designed, name + QStringLiteral(" (no bare spot)"), true);
                break;
            }
            atWindow(Action::click, f, mostlyLeft(), p, name);
            break;
        }
        case mixingAnywhere: {
            Form12* f = form12();
            atWindow(chance(0.1) ? Action::press : Action::click, f, anyButton(), randomPointIn(f), name);
            break;
        }
        case mixingClose: {
            Form12* f = form12();
            log(name);
            const bool accepted = f->close();
            // The switch happens inside close(); read it before the events that follow, among
            // which the next event of a sleeping wait may already switch again.
            const bool form12Shown = f->isVisible(), form5Shown = form_.isVisible();
            QCoreApplication::processEvents();
            if (accepted)
                fail(QStringLiteral("Form12's close() was accepted; it must be ignored"));
            else if (form12Shown || !form5Shown)
                fail(QStringLiteral("closing Form12 did not switch back to Form5 (Form12 %1, Form5 %2)")
                         .arg(form12Shown ? "visible" : "hidden", form5Shown ? "visible" : "hidden"));
            else
                ++stats_.switches;
            break;
        }
        case mixingMove: moveOver(form12(), name); break;
        case mixingResize: resizeWindow(form12(), form12Designed, name); break;
        case mixingMinimise: minimiseWindow(form12(), name); break;
        case mixingKey: pressKey(form12(), name); break;
        case mixingWorksheetKey: pressWorksheetKey(form12(), name); break;
        case mixingTouch: touchOn(form12(), name); break;
        case kindCount: break;
        }
    }

    int uniformBox() { return uniform(1, static_cast<int>(elementBoxCount)); }

    // ---- keys --------------------------------------------------------------------------------

    template <std::size_t N>
    const KeyInfo& pickKey(const KeyInfo (&table)[N])
    {
        std::vector<int> w;
        for (const KeyInfo& k : table)
            w.push_back(k.weight);
        return table[std::discrete_distribution<int>(w.begin(), w.end())(rng_)];
    }

    // The window in front, as the pupil has it: active, its focus where it was left.
    QWidget* keyTarget(QWidget* t)
    {
        if (QApplication::activeWindow() != t)
            QApplication::setActiveWindow(t);
        return t->focusWidget() ? t->focusWidget() : t;
    }

    void sendKey(QWidget* t, const KeyInfo& k, const QString& name)
    {
        QWidget* target = keyTarget(t);
        log(QStringLiteral("%1: %2 to %3 of %4").arg(name, keyName(k), nameOf(target), nameOf(t)));
        ++stats_.keys;
        if (k.key == Qt::Key_F2 || ((k.key == Qt::Key_Space) && target == label_[5]))
            ++stats_.switches;
        if (k.key == Qt::Key_Space && target == command_[1]) {
            ++stats_.quizPresses;
            if (form_.loopDepth() >= Form5::maxLoopDepth)
                ++stats_.boundPresses;
        }
        QTest::keyClick(target, k.key, k.mods);
    }

    void pressKey(QWidget* t, const QString& name)
    {
        // Now and then the pupil closes the key help first.
        for (QDialog* help : t->findChildren<QDialog*>(QStringLiteral("KeyHelp")))
            if (help->isVisible() && chance(0.3)) {
                log(QStringLiteral("%1: Esc closes the key help of %2").arg(name, nameOf(t)));
                QTest::keyClick(help, Qt::Key_Escape);
                return;
            }
        sendKey(t, pickKey(keyTable), name);
    }

    // A worksheet key whose dialog the storm answers, cancels, or (inside a running loop, once
    // the dive is done) leaves open while it closes the main window.
    void pressWorksheetKey(QWidget* t, const QString& name)
    {
        const KeyInfo& k = pickKey(dialogKeys);
        const double r = std::uniform_real_distribution<double>(0, 1)(rng_);
        // Late in the storm only, since it ends the storm.
        const bool mayClose = form_.isVisible() && t == &form_ && form_.loopDepth() > 0
                              && stats_.deepest >= Form5::maxLoopDepth && !finishing_ && done_ * 5 >= budget_ * 4;
        dialogPolicy_ = mayClose && r < 0.4 ? DialogPolicy::closeForm5
                                             : (r < 0.6 ? DialogPolicy::answer : DialogPolicy::cancel);
        expectingDialogs_ = true;
        sendKey(t, k, name + QStringLiteral(" (%1)").arg(QString::fromLatin1(policyNames[int(dialogPolicy_)])));
        // A dialog opened without a loop of its own (open() rather than exec()) is answered by
        // now too, once the queued answer has run.
        QCoreApplication::processEvents();
        expectingDialogs_ = false;
        if (QApplication::activeModalWidget() && failure_.isEmpty())
            fail(QStringLiteral("a modal %1 stayed open after its key's handler returned")
                     .arg(QString::fromLatin1(QApplication::activeModalWidget()->metaObject()->className())));
    }

    enum class DialogPolicy { answer, cancel, closeForm5 };
    static constexpr const char* policyNames[] = {"answer", "cancel", "close Form5 under it"};

    // Takes a dialog opened by the worksheet key just pressed; its answer comes from inside the
    // dialog's own loop, as the pupil's would.
    bool expectDialog(QWidget* w)
    {
        auto* d = qobject_cast<QDialog*>(w);
        if (!d || !expectingDialogs_)
            return false;
        ++stats_.dialogs;
        QPointer<QDialog> dialog = d;
        QTimer::singleShot(0, d, [this, dialog] {
            if (dialog && dialog->isVisible())
                answerDialog(dialog);
        });
        return true;
    }

    void answerDialog(QDialog* d)
    {
        const QString cls = QString::fromLatin1(d->metaObject()->className());
        switch (dialogPolicy_) {
        case DialogPolicy::cancel:
            log(QStringLiteral("cancel the %1").arg(cls));
            d->reject();
            break;
        case DialogPolicy::answer: {
            ++stats_.dialogsAnswered;
            const QString file = files_.filePath(QStringLiteral("storm-%1-%2").arg(seed_).arg(stats_.dialogs));
            if (auto* fd = qobject_cast<QFileDialog*>(d)) {
                if (auto* edit = fd->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                    edit->setText(file + QStringLiteral(".png"));
            } else if (qobject_cast<QPrintDialog*>(d)) {
                if (auto* edit = d->findChild<QLineEdit*>(QStringLiteral("filename")))
                    edit->setText(file + QStringLiteral(".pdf"));
            }
            log(QStringLiteral("answer the %1").arg(cls));
            d->accept();
            break;
        }
        case DialogPolicy::closeForm5: {
            log(QStringLiteral("close Form5 at depth %1 with the %2 open").arg(form_.loopDepth()).arg(cls));
            QPointer<QDialog> dialog = d;
            finishing_ = true;
            closed_ = true;
            stats_.closedOverDialog = 1;
            stats_.depthAtEnd = form_.loopDepth();
            closeAccepted_ = form_.close();
            // At once: the dialog is gone before anything else is handled, so its loop returns
            // and every display level with it.
            if (dialog && dialog->isVisible()) {
                fail(QStringLiteral("the %1 stayed open after Form5 was closed").arg(cls));
                dialog->reject();
            } else if (QWidget* m = QApplication::activeModalWidget()) {
                fail(QStringLiteral("a %1 is still modal after Form5 was closed")
                         .arg(QString::fromLatin1(m->metaObject()->className())));
            }
            break;
        }
        }
    }

    // ---- touch -------------------------------------------------------------------------------

    static QPointingDevice* touchScreen()
    {
        static QPointingDevice* device = QTest::createTouchDevice(QInputDevice::DeviceType::TouchScreen);
        return device;
    }

    QPoint touchPoint(QWidget* t)
    {
        QWidget* canvas = t == &form_ ? picture_ : t->findChild<QWidget*>(QStringLiteral("Picture1"));
        const double r = std::uniform_real_distribution<double>(0, 1)(rng_);
        if (r < 0.4 && canvas)
            return canvas->mapTo(t, randomPointIn(canvas));
        if (r < 0.7 && t == &form_ && frame_->isVisible()) {
            const QPoint p = frame_->mapTo(t, randomPointIn(frame_));
            if (t->rect().contains(p))
                return p;
        }
        return randomPointIn(t);
    }

    void liftFinger()
    {
        if (!finger_)
            return;
        if (QWindow* w = finger_->window)
            QTest::touchEvent(w, touchScreen()).release(0, finger_->at, w);
        finger_.reset();
    }

    // Taps, presses that stay down across events, moves of a finger that is down, lifts, and
    // holds long enough to count as the right button.
    void touchOn(QWidget* t, const QString& name)
    {
        ++stats_.touches;
        QWindow* win = t->windowHandle();
        if (finger_ && finger_->window != win) {
            log(QStringLiteral("%1: lift the finger left on another window").arg(name));
            liftFinger();
            return;
        }
        const QPoint p = touchPoint(t);
        const QString where = QStringLiteral("(%1,%2) on %3 of %4").arg(p.x()).arg(p.y()).arg(nameOf(t->childAt(p)), nameOf(t));
        const int pick = uniform(0, 99);
        if (finger_) {
            if (pick < 50) {
                log(QStringLiteral("%1: finger moves to %2").arg(name, where));
                finger_->at = p;
                QTest::touchEvent(win, touchScreen()).move(0, p, win);
            } else if (pick < 85) {
                log(QStringLiteral("%1: finger lifts at (%2,%3)").arg(name).arg(finger_->at.x()).arg(finger_->at.y()));
                liftFinger();
            } else {
                log(QStringLiteral("%1: finger stays down").arg(name));
                ++stats_.holds;
                QTest::qWait(2 * TouchPresses::holdTime());
            }
            return;
        }
        if (pick < 55) {
            log(QStringLiteral("%1: tap at %2").arg(name, where));
            QTest::touchEvent(win, touchScreen()).press(0, p, win);
            QTest::touchEvent(win, touchScreen()).release(0, p, win);
        } else if (pick < 80) {
            log(QStringLiteral("%1: finger down at %2").arg(name, where));
            finger_ = Finger{win, p};
            QTest::touchEvent(win, touchScreen()).press(0, p, win);
        } else {
            log(QStringLiteral("%1: hold at %2").arg(name, where));
            ++stats_.holds;
            finger_ = Finger{win, p};
            QTest::touchEvent(win, touchScreen()).press(0, p, win);
            QTest::qWait(2 * TouchPresses::holdTime());
            liftFinger();
        }
    }

    QPoint centreish(const QWidget* w)
    {
        const QPoint c = w->rect().center();
        return c + QPoint(uniform(-w->width() / 4, w->width() / 4), uniform(-w->height() / 4, w->height() / 4));
    }

    void clickBox(QCheckBox* box, const QString& name)
    {
        // Mostly on the indicator, which always toggles; sometimes anywhere on the box.
        const QPoint at = chance(0.7) ? QPoint(uniform(2, std::max(2, std::min(box->width() - 1, 14))), box->height() / 2)
                                      : randomPointIn(box);
        clickControl(box, mostlyLeft(), at, name + QStringLiteral(" ") + box->objectName());
    }

    void clickControl(QWidget* target, Qt::MouseButton b, QPoint local, const QString& name)
    {
        atControl(Action::click, target, b, local, name);
    }

    enum class Action { click, press, release, doubleClick, move };

    // `local` in the target's own coordinates; the event goes to the target's window, so it
    // reaches whatever really lies at that spot.
    void atControl(Action a, QWidget* target, Qt::MouseButton b, QPoint local, const QString& name)
    {
        QWidget* t = target->window();
        const QPoint p = target->mapTo(t, local);
        if (!t->rect().contains(p)) {
            const QSize designed = t == &form_ ? form5Designed : form12Designed;
            WindowScale& scale = t == &form_ ? form_.windowScale() : form12()->windowScale();
            if (scale.zoom() != 1.0 && !scale.isFullScreen()) {
                // Zoomed past what the window holds: the pupil goes back to 100 % first.
                log(QStringLiteral("%1: %2 out of reach at %3 %, so Ctrl+0")
                        .arg(name, nameOf(target))
                        .arg(qRound(scale.zoom() * 100)));
                QTest::keyClick(t, Qt::Key_0, Qt::ControlModifier);
                return;
            }
            if (t->width() >= designed.width() && t->height() >= designed.height()) {
                // The author panel can be dragged out of the window; then nobody can reach it.
                log(QStringLiteral("%1: %2 lies out of the window").arg(name, nameOf(target)));
                return;
            }
            // A tiny window, or a control below its bottom edge: the pupil first makes the window
            // big again.
            resizeWindow(t, designed, QStringLiteral("%1 out of reach, so resize").arg(nameOf(target)), true);
            return;
        }
        atWindow(a, t, b, p, name);
    }

    void atWindow(Action a, QWidget* t, Qt::MouseButton b, QPoint p, const QString& name)
    {
        if (p.isNull())
            p = QPoint(1, 1); // QTest takes (0, 0) for "the centre"
        if (!t->rect().contains(p)) {
            log(QStringLiteral("%1: (%2,%3) is outside the %4x%5 %6")
                    .arg(name)
                    .arg(p.x())
                    .arg(p.y())
                    .arg(t->width())
                    .arg(t->height())
                    .arg(nameOf(t)));
            return;
        }
        QWindow* win = t->windowHandle();
        QWidget* hit = t->childAt(p);
        if (a == Action::press && hit == slit_)
            a = Action::click; // a held arrow repeats on a real-time timer: not repeatable
        const Qt::KeyboardModifiers mods = anyModifiers();
        if (a != Action::move && a != Action::release && (held_ & b)) {
            // A button that is held down cannot be pressed again: it is released first.
            QTest::mouseRelease(win, b, {}, p, mouseDelayMs);
            held_ &= ~b;
        }
        static const char* const verbs[] = {"click", "press", "release", "double-click", "move"};
        log(QStringLiteral("%1: %2 %3%4 at (%5,%6) on %7 of %8")
                .arg(name, QString::fromLatin1(verbs[static_cast<int>(a)]),
                     a == Action::move ? QString() : buttonName(b), mods ? QStringLiteral("+mods") : QString())
                .arg(p.x())
                .arg(p.y())
                .arg(nameOf(hit), nameOf(t)));
        if ((a == Action::click || a == Action::doubleClick) && b == Qt::LeftButton) {
            if (hit == command_[1]) {
                ++stats_.quizPresses;
                if (form_.loopDepth() >= Form5::maxLoopDepth)
                    ++stats_.boundPresses;
            }
            if (hit == label_[5])
                ++stats_.switches;
        }
        switch (a) {
        case Action::click: QTest::mouseClick(win, b, mods, p, mouseDelayMs); break;
        case Action::doubleClick: doubleClick(t, b, mods, p); break;
        case Action::press:
            QTest::mousePress(win, b, mods, p, mouseDelayMs);
            held_ |= b;
            break;
        case Action::release:
            QTest::mouseRelease(win, b, mods, p, mouseDelayMs);
            held_ &= ~b;
            break;
        case Action::move: QTest::mouseMove(win, p, mouseDelayMs); break;
        }
    }

    // The first click of a double-click may start a loop, which runs inside its release; the
    // second click then comes inside that loop's first wait, as the pupil's quick second click
    // would, and Qt still sees it as the second press of a double-click.
    void doubleClick(QWidget* t, Qt::MouseButton b, Qt::KeyboardModifiers mods, QPoint p)
    {
        QTest::mousePress(t->windowHandle(), b, mods, p, mouseDelayMs);
        secondClick_ = SecondClick{t, b, mods, p};
        QTest::mouseRelease(t->windowHandle(), b, mods, p, 1);
        if (secondClick_) {
            // No loop ran, so no event came in between: the second click follows at once, inside
            // the double-click interval that QTest skips after every release.
            QTest::lastMouseTimestamp -= QTest::mouseDoubleClickInterval;
            deliverSecondClick();
        }
    }

    void deliverSecondClick()
    {
        const SecondClick c = *secondClick_;
        secondClick_.reset();
        if (!c.top || !c.top->isVisible() || c.top->isMinimized())
            return;
        QTest::mousePress(c.top->windowHandle(), c.button, c.mods, c.at, 1);
        QTest::mouseRelease(c.top->windowHandle(), c.button, c.mods, c.at, 1);
    }

    void releaseOrClickPanel(const QString& name)
    {
        QWidget* t = top();
        const bool overPanel = t == &form_ && frame_->isVisible() && chance(0.7);
        QPoint p = overPanel ? frame_->mapTo(t, randomPointIn(frame_)) : randomPointIn(t);
        if (!t->rect().contains(p))
            p = randomPointIn(t);
        if (held_ != Qt::NoButton) {
            Qt::MouseButton b = Qt::LeftButton;
            for (Qt::MouseButton candidate : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton, Qt::BackButton,
                                              Qt::ForwardButton})
                if (held_ & candidate) {
                    b = candidate;
                    if (chance(0.5))
                        break;
                }
            atWindow(Action::release, t, b, p, name);
            return;
        }
        if (t == &form_ && frame_->isVisible()) {
            // Nothing held: a right click on the panel, which ends dragging.
            atControl(Action::click, frame_, chance(0.7) ? Qt::RightButton : anyButton(), randomPointIn(frame_),
                      name + QStringLiteral(" (click)"));
            return;
        }
        atWindow(Action::click, t, anyButton(), p, name + QStringLiteral(" (click)"));
    }

    void moveOver(QWidget* t, const QString& name)
    {
        QPoint p = randomPointIn(t);
        if (t == &form_ && frame_->isVisible() && chance(0.6)) {
            const QPoint q = frame_->mapTo(t, randomPointIn(frame_));
            if (t->rect().contains(q))
                p = q;
        }
        atWindow(Action::move, t, Qt::NoButton, p, held_ ? name + QStringLiteral(" (buttons held)") : name);
    }

    void resizeWindow(QWidget* t, QSize designed, const QString& name, bool toDesigned = false)
    {
        QSize s = designed;
        if (!toDesigned) {
            switch (uniform(0, 5)) {
            case 0: s = {uniform(0, 40), uniform(0, 40)}; break;  // tiny
            case 1: s = {uniform(50, 1200), 0}; break;            // no height at all
            case 2: s = {0, uniform(50, 900)}; break;             // no width
            case 3: s = {uniform(600, 1300), uniform(350, 900)}; break;
            case 4: s = designed; break;
            default: s = {uniform(1300, 2200), uniform(800, 1400)}; break;
            }
        }
        t->resize(s);
        QCoreApplication::processEvents();
        log(QStringLiteral("%1: %2 to %3x%4 (is %5x%6)")
                .arg(name, nameOf(t))
                .arg(s.width())
                .arg(s.height())
                .arg(t->width())
                .arg(t->height()));
    }

    void minimiseWindow(QWidget* t, const QString& name)
    {
        log(QStringLiteral("%1 %2").arg(name, nameOf(t)));
        t->showMinimized();
    }

    // A spot of the window's own surface, not covered by any control.
    bool barePoint(QWidget* t, QPoint& p)
    {
        for (int tries = 0; tries < 40; ++tries) {
            const QPoint q = randomPointIn(t);
            if (!q.isNull() && t->rect().contains(q) && !t->childAt(q)) {
                p = q;
                return true;
            }
        }
        return false;
    }

    // A spot of `target` that a click of the spectroscope reaches (nothing lies over it).
    bool reachable(QWidget* target, QPoint& p) const
    {
        for (int j = 1; j <= 3; ++j)
            for (int i = 1; i <= 5; ++i) {
                const QPoint q = target->mapTo(&form_, QPoint(target->width() * i / 6, target->height() * j / 4));
                if (form_.rect().contains(q) && form_.childAt(q) == target) {
                    p = q;
                    return true;
                }
            }
        return false;
    }

    void releaseHeld()
    {
        liftFinger();
        QWidget* t = top();
        for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton, Qt::BackButton, Qt::ForwardButton})
            if (held_ & b) {
                if (t->windowHandle())
                    QTest::mouseRelease(t->windowHandle(), b, {}, QPoint(1, 1), mouseDelayMs);
                held_ &= ~b;
            }
    }

    // ---- the end ---------------------------------------------------------------------------

    // The budget is spent: the pupil goes back to the spectroscope and presses the one stop that
    // ends every running level (or closes the window, on odd seeds, from inside the loops).
    void finish()
    {
        finishing_ = true;
        secondClick_.reset();
        log(QStringLiteral("-- events spent at depth %1 --").arg(form_.loopDepth()));
        releaseHeld();
        if (!form_.isVisible()) {
            Form12* f = form12();
            if (f->isMinimized())
                f->showNormal();
            f->resize(form12Designed);
            QCoreApplication::processEvents();
            QPoint p;
            if (barePoint(f, p)) {
                log(QStringLiteral("back to Form5 through the background of Form12"));
                QTest::mouseClick(f->windowHandle(), Qt::LeftButton, {}, p, mouseDelayMs);
            } else {
                log(QStringLiteral("back to Form5 by closing Form12"));
                f->close();
            }
            QCoreApplication::processEvents();
            if (!form_.isVisible()) {
                fail(QStringLiteral("Form5 could not be brought back for the final stop"));
                return;
            }
        }
        if (form_.isMinimized())
            form_.showNormal();
        form_.resize(form5Designed);
        QCoreApplication::processEvents();
        stats_.depthAtEnd = form_.loopDepth();

        if (closeInside_ && form_.loopDepth() > 0) {
            log(QStringLiteral("close Form5 at depth %1").arg(form_.loopDepth()));
            closed_ = true;
            closeAccepted_ = form_.close();
            return;
        }

        QPushButton* stopper = form_.state().started ? command_[3] : command_[2];
        QPoint p;
        if (!reachable(stopper, p) && frame_->isVisible()) {
            // The author panel lies over it: hide the panel first.
            for (int n : {2, 3}) {
                QPoint q;
                if (reachable(image_[n], q)) {
                    log(QStringLiteral("hide Frame1 with %1").arg(nameOf(image_[n])));
                    QTest::mouseClick(form_.windowHandle(), Qt::LeftButton, {}, q, mouseDelayMs);
                    break;
                }
            }
        }
        if (!reachable(stopper, p)) {
            fail(QStringLiteral("%1 cannot be reached for the final stop").arg(nameOf(stopper)));
            return;
        }
        log(QStringLiteral("final stop: %1 (\"%2\") at depth %3").arg(nameOf(stopper), stopper->text()).arg(form_.loopDepth()));
        stopped_ = true;
        QTest::mouseClick(form_.windowHandle(), Qt::LeftButton, {}, p, mouseDelayMs);
        const SpectroscopeState& s = form_.state();
        if (s.loopActive || s.started || command_[3]->text() != startCaption)
            fail(QStringLiteral("the final stop left loopActive=%1 started=%2, Command3 \"%3\"")
                     .arg(s.loopActive)
                     .arg(s.started)
                     .arg(command_[3]->text()));
    }

    void checkEnd()
    {
        const SpectroscopeState& s = form_.state();
        if (stopped_) {
            if (passesAfterStop_ != 0)
                return fail(QStringLiteral("%1 more passes ran after the final stop at depth %2; one stop must end every level")
                                .arg(passesAfterStop_)
                                .arg(stats_.depthAtEnd));
            if (form_.loopDepth() != 0 || s.loopActive)
                return fail(QStringLiteral("after the final stop: loopDepth %1, loopActive %2")
                                .arg(form_.loopDepth())
                                .arg(s.loopActive));
        }
        if (!closed_) {
            log(QStringLiteral("close Form5 at depth %1").arg(form_.loopDepth()));
            closed_ = true;
            closeAccepted_ = form_.close();
        }
        if (!closeAccepted_)
            return fail(QStringLiteral("Form5's close() was refused"));
        if (passesAfterClose_ != 0)
            return fail(QStringLiteral("%1 passes ran after Form5 was closed at depth %2")
                            .arg(passesAfterClose_)
                            .arg(stats_.depthAtEnd));
        if (form_.loopDepth() != 0 || s.loopActive || s.started)
            return fail(QStringLiteral("after the close: loopDepth %1, loopActive %2, started %3")
                            .arg(form_.loopDepth())
                            .arg(s.loopActive)
                            .arg(s.started));
        if (form_.isVisible() || (form12() && form12()->isVisible()))
            return fail(QStringLiteral("a window is still shown after Form5 was closed"));
        if (budget_ >= 1500 && stats_.deepest < Form5::maxLoopDepth)
            return fail(QStringLiteral("the storm's dive reached depth %1 only, never the bound %2: it no longer "
                                       "tests the nesting bound")
                            .arg(stats_.deepest)
                            .arg(Form5::maxLoopDepth));
    }

    // ---- the rules -------------------------------------------------------------------------

    QString violation() const
    {
        const SpectroscopeState& s = form_.state();
        if (s.slitWidth < 1 || s.slitWidth > 10)
            return QStringLiteral("slitWidth %1 outside 1..10").arg(s.slitWidth);
        if (s.slitWidth != slit_->value())
            return QStringLiteral("slitWidth %1 but HScroll1 at %2").arg(s.slitWidth).arg(slit_->value());
        const QString readout = slitPrefix + numberText(static_cast<float>(slit_->value()) / 10.0f) + slitSuffix;
        if (label_[2]->text() != readout)
            return QStringLiteral("Label2 reads \"%1\", HScroll1 at %2 wants \"%3\"")
                .arg(label_[2]->text())
                .arg(slit_->value())
                .arg(readout);
        if (s.lineCount > 25)
            return QStringLiteral("lineCount %1 above 25").arg(s.lineCount);
        if (s.texts[TextSlot::instructions].isEmpty() || s.texts[TextSlot::prompt].isEmpty())
            return QStringLiteral("texts(1) or texts(2) is empty");
        if (std::floor(s.probeWavelength) != s.probeWavelength)
            return QStringLiteral("probeWavelength %1 is not whole").arg(s.probeWavelength);
        if (form_.loopDepth() > Form5::maxLoopDepth)
            return QStringLiteral("loopDepth %1 above maxLoopDepth %2").arg(form_.loopDepth()).arg(Form5::maxLoopDepth);

        // Closing ends the program; what Command3 reads on a closed window nobody sees.
        const QString caption = closed_ ? (s.started && !s.mixtureMode ? stopCaption : startCaption)
                                        : command_[3]->text();
        if (s.started && !s.mixtureMode && caption != stopCaption)
            return QStringLiteral("a run is under way (started, not mixtureMode) but Command3 reads \"%1\"").arg(caption);
        if (caption == stopCaption && !s.started)
            return QStringLiteral("Command3 reads \"Стоп\" but started is false");
        if (caption != stopCaption && caption != startCaption)
            return QStringLiteral("Command3 reads \"%1\"").arg(caption);
        // The run states are idle and unwinding (both flags clear), running and quiz (both set).
        if (s.loopActive != s.started)
            return QStringLiteral("loopActive %1 with started %2: no run state has them differ")
                .arg(s.loopActive)
                .arg(s.started);
        if (form_.loopDepth() == 0 && s.loopActive)
            return QStringLiteral("loopActive with no loop running");
        if (s.started && s.mixtureMode && caption != startCaption)
            return QStringLiteral("a quiz is under way but Command3 reads \"%1\"").arg(caption);

        if (!closed_) {
            const Form12* f = form12();
            if (!f && !form_.isVisible())
                return QStringLiteral("Form5 hidden though Form12 was never opened");
            if (f && form_.isVisible() == f->isVisible())
                return QStringLiteral("Form5 and Form12 both %1").arg(form_.isVisible() ? "shown" : "hidden");
        }
        if (const Form12* f = form12(); f && (f->state().pickNumber < 0 || f->state().pickNumber > 2))
            return QStringLiteral("Form12 pickNumber %1 outside 0..2").arg(f->state().pickNumber);
        return {};
    }

    void fail(const QString& what)
    {
        if (!failure_.isEmpty())
            return;
        const SpectroscopeState& s = form_.state();
        failure_ = what
                   + QStringLiteral("\nthen: loopActive %1, started %2, mixtureMode %3, Command3 \"%4\", Form5 %5")
                         .arg(s.loopActive)
                         .arg(s.started)
                         .arg(s.mixtureMode)
                         .arg(command_[3]->text(), form_.isVisible() ? "shown" : "hidden");
        failedAt_ = done_;
        failedDepth_ = form_.loopDepth();
    }

    void log(const QString& what)
    {
        const QString line = QStringLiteral("#%1 depth %2: %3").arg(done_).arg(form_.loopDepth()).arg(what);
        if (trace_) {
            // Straight to stderr, unbuffered: the log of a crash must survive it.
            std::fprintf(stderr, "seed %u %s\n", seed_, qPrintable(line));
            std::fflush(stderr);
        }
        recent_.push_back(line);
        if (recent_.size() > 20)
            recent_.pop_front();
    }

    QString report() const
    {
        QString r = QStringLiteral("seed %1, event %2 of %3, depth %4: %5\nreplay: LUMENICA_STORM_SEEDS=%1 "
                                   "LUMENICA_STORM_EVENTS=%3 (or more; LUMENICA_STORM_TRACE=1 prints every event)\nlast events:")
                        .arg(seed_)
                        .arg(failedAt_)
                        .arg(budget_)
                        .arg(failedDepth_)
                        .arg(failure_);
        for (const QString& line : recent_)
            r += QStringLiteral("\n  ") + line;
        return r;
    }

    Form5& form_;
    const unsigned seed_;
    const int budget_;
    std::mt19937 rng_;        // the pupil
    std::mt19937 programRng_; // the program's own random numbers (the quiz mixtures)
    std::mt19937 phaseRng_;
    float clock_ = 86395.0f;
    const bool closeInside_;
    const bool trace_;
    const bool sleeping_;
    // The held wait that has begun and waits for its events (its number among the loop's waits).
    std::optional<int> waitBegun_;
    // The watch of a sleeping storm (watchSleeps); its connections end with the storm.
    QObject watchContext_;
    QElapsedTimer blockedSince_;
    bool blocked_ = false;
    bool blockedWithChange_ = false;

    std::array<QCheckBox*, elementBoxCount + 1> check_{};
    std::array<QPushButton*, 5> command_{};
    std::array<QLabel*, 6> label_{};
    std::array<QWidget*, 4> image_{};
    QScrollBar* slit_ = nullptr;
    QWidget* picture_ = nullptr;
    QWidget* frame_ = nullptr;

    struct SecondClick {
        QPointer<QWidget> top;
        Qt::MouseButton button;
        Qt::KeyboardModifiers mods;
        QPoint at;
    };
    std::optional<SecondClick> secondClick_;

    std::vector<std::pair<int, Phase>> phaseEnds_;
    Qt::MouseButtons held_;

    struct Finger {
        QPointer<QWindow> window;
        QPoint at;
    };
    std::optional<Finger> finger_;
    DialogPolicy dialogPolicy_ = DialogPolicy::cancel;
    bool expectingDialogs_ = false;
    QTemporaryDir files_; // what answered dialogs save and print
    int done_ = 0;
    bool finishing_ = false;
    bool stopped_ = false;
    bool closed_ = false;
    bool closeAccepted_ = false;
    int passesAfterStop_ = 0;
    int passesAfterClose_ = 0;

    QString failure_;
    int failedAt_ = 0;
    int failedDepth_ = 0;
    std::deque<QString> recent_;
    Stats stats_;
};

} // namespace

class TestStorm : public QObject {
    Q_OBJECT

public:
    TestStorm()
    {
        // Qt Test ends a test function after five minutes; a long storm under the sanitizers takes
        // longer than that for one seed. Its bound grows with the events asked for (CTest's own
        // timeout still bounds the ordinary run).
        const int events = qEnvironmentVariableIntValue("LUMENICA_STORM_EVENTS");
        if (events > defaultEvents && !qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT"))
            qputenv("QTEST_FUNCTION_TIMEOUT", QByteArray::number(std::max<qint64>(300000, qint64(events) * 50)));
    }

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void storm_data();
    void storm();

private:
    platform::Overrides saved_;
    QTemporaryDir config_;
};

void TestStorm::initTestCase()
{
    // The file dialog keeps its last folder in the user's settings; the storm's stay its own.
    QVERIFY(config_.isValid());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config_.path()));
    // A finger held still for a few milliseconds is a hold, so thousands of touches take seconds.
    TouchPresses::setHoldTime(4);
}

void TestStorm::cleanupTestCase() { TouchPresses::setHoldTime(0); }

void TestStorm::cleanup() { platform::setOverrides(std::move(saved_)); }

void TestStorm::storm_data()
{
    QTest::addColumn<unsigned>("seed");
    QTest::addColumn<int>("events");
    QTest::addColumn<bool>("sleeping"); // the program's sleeping wait, events also during its sleep
    const QString seedText = qEnvironmentVariableIsSet("LUMENICA_STORM_SEEDS")
                                 ? qEnvironmentVariable("LUMENICA_STORM_SEEDS")
                                 : QString::fromLatin1(defaultSeeds);
    const auto seeds = fixture::parseSeeds(seedText);
    if (!seeds)
        QFAIL(qPrintable(QStringLiteral("LUMENICA_STORM_SEEDS \"%1\" is not like \"1-5\" or \"3,7\"").arg(seedText)));
    int events = defaultEvents;
    if (qEnvironmentVariableIsSet("LUMENICA_STORM_EVENTS")) {
        bool ok = false;
        events = qEnvironmentVariable("LUMENICA_STORM_EVENTS").toInt(&ok);
        if (!ok || events < 1)
            QFAIL("LUMENICA_STORM_EVENTS must be a positive number");
    }
    for (unsigned seed : *seeds)
        for (bool sleeping : {false, true})
            QTest::addRow(sleeping ? "seed %u, sleeping wait" : "seed %u", seed) << seed << events << sleeping;
}

void TestStorm::storm()
{
    QFETCH(unsigned, seed);
    QFETCH(int, events);
    QFETCH(bool, sleeping);

    Form5 form;
    QVERIFY(fixture::show(form));
    Storm storm(form, seed, events, sleeping);
    saved_ = platform::setOverrides(storm.hooks());

    const auto begin = std::chrono::steady_clock::now();
    const QString failure = storm.run();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    platform::setOverrides(std::move(saved_));
    saved_ = {};

    const Storm::Stats& st = storm.stats();
    qInfo("seed %u: %d events, %d passes, deepest %d, %d quiz starts (%d at the bound), %d switches, "
          "%d keys, %d touches (%d held), %d dialogs (%d answered)%s, %.1f s, %.0f events/s",
          seed, st.events, st.passes, st.deepest, st.quizPresses, st.boundPresses, st.switches, st.keys,
          st.touches, st.holds, st.dialogs, st.dialogsAnswered,
          st.closedOverDialog ? ", Form5 closed under a dialog" : "",
          seconds, st.events / std::max(seconds, 1e-9));
    if (!failure.isEmpty())
        QFAIL(qPrintable(failure));
}

LUMENICA_TEST_MAIN(TestStorm)
#include "test_storm.moc"
