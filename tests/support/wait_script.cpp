// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/wait_script.h"

#include "spectroscope/form5.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace fixture {

Script::Script(Form5& form, Options o) : form_(form), o_(std::move(o))
{
    platform::Overrides hooks;
    hooks.wait = [this](double seconds) {
        const int k = ++waits_;
        depths_.push_back(form_.loopDepth());
        frameStarts_.push_back(form_.state().frameStart);
        // Posted, so the actions run from the event loop while the wait is on, never inside the
        // pass that just ended; they come before the wait's own timer.
        ++pending_;
        QPointer<Form5> form = &form_;
        QMetaObject::invokeMethod(
            &form_,
            [this, k, form] {
                --pending_;
                if (!form)
                    return;
                if (k > o_.limit) {
                    if (!ranAway_) {
                        ranAway_ = true;
                        form->close();
                    }
                    return;
                }
                if (o_.atWait)
                    o_.atWait(k);
                if (o_.realWaits)
                    return;
                // Then the wait is over, after what the actions queued (the view's repaint), unless
                // they ended it themselves or began another (a quiz start, a stop, the close).
                ++pending_;
                QMetaObject::invokeMethod(
                    form,
                    [this, k, form] {
                        --pending_;
                        if (form && form->displayLoop().waitsBegun() == waitsAtStart_ + k)
                            form->displayLoop().endWait();
                    },
                    Qt::QueuedConnection);
            },
            Qt::QueuedConnection);
        return platform::Wait{.seconds = seconds, .maySleep = o_.sleeping, .held = !o_.realWaits && !o_.sleeping};
    };
    hooks.timeOfDay = o_.clock;
    if (!o_.randoms.empty()) {
        hooks.randomUnit = [this] {
            const float r = o_.randoms[std::min(drawn_, o_.randoms.size() - 1)];
            ++drawn_;
            return r;
        };
        hooks.initRandom = [this](float seed) { seeds_.push_back(seed); };
    }
    previous_ = platform::setOverrides(std::move(hooks));
    waitsAtStart_ = form_.displayLoop().waitsBegun();
}

Script::~Script() { platform::setOverrides(std::move(previous_)); }

bool Script::finish(int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    // Wakes the sleeping event loop now and then to look at the deadline.
    QTimer tick;
    tick.start(20);
    while (form_.loopDepth() > 0 || pending_ > 0) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    // What the last pass drew reaches the view.
    QCoreApplication::processEvents();
    return true;
}

} // namespace fixture
