// Desktop stand-ins for both rewarded-video providers: a "video" is a short in-game countdown that
// ends as configured (rewarded, skipped or failed), reported the way the real providers report.
#pragma once

#include <string>

#include "engine/services/rewarded_ads.h"

namespace engine {

// Declares the two countdown services and the settings they share. Each service keeps its own copy
// of the settings and changes state when the host calls Step with the elapsed seconds. Only the
// rewarded video has a separate load step; the placement ad starts getting ready at Initialize.
enum class CountdownEnd { Rewarded, Skipped, Failed };

struct CountdownAdSettings {
    float loadSeconds = 0.5f;
    float showSeconds = 3.0f;
    CountdownEnd end = CountdownEnd::Rewarded;
};

class CountdownRewardedVideo final : public RewardedVideoService {
public:
    explicit CountdownRewardedVideo(CountdownAdSettings settings = {});

    void Initialize(const std::string& appId) override;
    void Load(const std::string& adUnitId) override;
    bool IsLoaded() const override { return state_ == State::Loaded; }
    void Show() override;
    void SetEvents(Events events) override { events_ = std::move(events); }
    void Step(float seconds) override;
    bool IsShowing() const { return state_ == State::Showing; }

private:
    // A failed load returns to Idle, so Showing is reached only through Loaded.
    enum class State { Idle, Loading, Loaded, Showing };
    CountdownAdSettings settings_;
    Events events_;
    State state_ = State::Idle;
    bool initialized_ = false;
    // Seconds left of the load or the show, whichever state_ names.
    float left_ = 0;
};

class CountdownPlacementAd final : public PlacementAdService {
public:
    explicit CountdownPlacementAd(CountdownAdSettings settings = {});

    void Initialize(const std::string& gameId) override;
    bool IsReady(const std::string& placement) const override;
    void Show(const std::string& placement, std::function<void(PlacementResult)> done) override;
    void Step(float seconds) override;

private:
    CountdownAdSettings settings_;
    bool initialized_ = false;
    // Set by Initialize alone, so after one video ends the next needs no new wait.
    float readyIn_ = 0;
    float left_ = -1;  // < 0: not showing
    // Set when Show is called while not ready; it overrides the configured end.
    bool showFailed_ = false;
    std::function<void(PlacementResult)> done_;
};

}  // namespace engine
