// Events are raised from Step, never from inside Show or Load, as the real providers raise them later.
#include "engine/services/countdown_ads.h"

#include "engine/core/log.h"

namespace engine {

// Runs two ad services as countdowns that Step moves on. The rewarded video goes from idle through
// loading and loaded to showing and back, and raises its events on the way. The placement ad
// becomes ready some time after Initialize and hands one result to the callback given to Show.
CountdownRewardedVideo::CountdownRewardedVideo(CountdownAdSettings settings) : settings_(settings) {}

void CountdownRewardedVideo::Initialize(const std::string&) { initialized_ = true; }

void CountdownRewardedVideo::Load(const std::string&) {
    if (state_ == State::Showing) return;
    // Loading again restarts the countdown and gives up a video that was already loaded.
    state_ = State::Loading;
    left_ = settings_.loadSeconds;
}

void CountdownRewardedVideo::Show() {
    if (state_ != State::Loaded) return;
    state_ = State::Showing;
    left_ = settings_.showSeconds;
    LogInfo("ads: showing a stand-in rewarded video");
}

void CountdownRewardedVideo::Step(float seconds) {
    if (state_ != State::Loading && state_ != State::Showing) return;
    left_ -= seconds;
    // One call makes at most one transition, and time left over is dropped. A 0.5 s load with 0.2
    // s steps ends on the third.
    if (left_ > 0) return;
    if (state_ == State::Loading) {
        if (!initialized_ || settings_.end == CountdownEnd::Failed) {
            state_ = State::Idle;
            if (events_.failedToLoad) events_.failedToLoad(initialized_ ? "no fill (stand-in configured to fail)" : "not initialised");
        } else {
            state_ = State::Loaded;
        }
        return;
    }
    // Idle before the events, so a handler can call Load at once. The reward comes before the
    // close; a skipped video only closes.
    state_ = State::Idle;
    if (settings_.end == CountdownEnd::Rewarded && events_.rewarded) events_.rewarded();
    if (events_.closed) events_.closed();
}

CountdownPlacementAd::CountdownPlacementAd(CountdownAdSettings settings) : settings_(settings) {}

void CountdownPlacementAd::Initialize(const std::string&) {
    initialized_ = true;
    readyIn_ = settings_.loadSeconds;
}

bool CountdownPlacementAd::IsReady(const std::string& placement) const {
    return initialized_ && readyIn_ <= 0 && left_ < 0 && !placement.empty();
}

void CountdownPlacementAd::Show(const std::string& placement, std::function<void(PlacementResult)> done) {
    done_ = std::move(done);
    showFailed_ = !IsReady(placement);
    if (showFailed_) {
        // Zero still counts as showing, because Step ignores only negative values.
        left_ = 0;  // reported as failed on the next step
        return;
    }
    left_ = settings_.showSeconds;
    LogInfo("ads: showing a stand-in placement video");
}

void CountdownPlacementAd::Step(float seconds) {
    if (readyIn_ > 0) readyIn_ -= seconds;
    if (left_ < 0) return;
    left_ -= seconds;
    if (left_ > 0) return;
    // Reset before the callback, which may call Show again; moving done_ out first keeps a newly
    // stored callback from being cleared.
    left_ = -1;
    const PlacementResult result = settings_.end == CountdownEnd::Rewarded  ? PlacementResult::Finished
                                   : settings_.end == CountdownEnd::Skipped ? PlacementResult::Skipped
                                                                            : PlacementResult::Failed;
    auto done = std::move(done_);
    done_ = nullptr;
    if (done) done(showFailed_ ? PlacementResult::Failed : result);
}

}  // namespace engine
