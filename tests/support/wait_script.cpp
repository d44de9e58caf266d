// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/wait_script.h"

#include "spectroscope/form5.h"

#include <algorithm>
#include <utility>

namespace fixture {

Script::Script(Form5& form, Options o) : form_(form), o_(std::move(o))
{
    platform::Overrides hooks;
    hooks.wait = [this](double seconds, const bool& cancel) {
        ++waits_;
        depths_.push_back(form_.loopDepth());
        frameStarts_.push_back(form_.state().frameStart);
        if (waits_ > o_.limit) {
            ranAway_ = true;
            form_.close();
        } else if (o_.atWait) {
            o_.atWait(waits_, cancel);
        }
        platform::realWait(o_.realWaits ? seconds : 0.0, cancel);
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
}

Script::~Script() { platform::setOverrides(std::move(previous_)); }

} // namespace fixture
