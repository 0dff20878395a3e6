// The two rewarded-video providers, each with the shape the ad screens call. The first loads a video
// for an ad unit and reports through events; the second shows a ready placement and reports one result.
#pragma once

#include <functional>
#include <string>

namespace engine {

class RewardedVideoService {
public:
    struct Events {
        std::function<void()> rewarded;
        std::function<void()> closed;
        std::function<void(const std::string& error)> failedToLoad;
        std::function<void()> leftApplication;
    };

    virtual ~RewardedVideoService() = default;
    virtual void Initialize(const std::string& appId) = 0;
    virtual void Load(const std::string& adUnitId) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
    // Replaces the subscribers; an empty Events unsubscribes.
    virtual void SetEvents(Events events) = 0;
    // Advances by game seconds; call once per frame.
    virtual void Step(float seconds) = 0;
};

enum class PlacementResult { Finished, Skipped, Failed };

class PlacementAdService {
public:
    virtual ~PlacementAdService() = default;
    virtual void Initialize(const std::string& gameId) = 0;
    virtual bool IsReady(const std::string& placement) const = 0;
    virtual void Show(const std::string& placement, std::function<void(PlacementResult)> done) = 0;
    virtual void Step(float seconds) = 0;
};

}  // namespace engine
