// The road a run takes through the scenes: every registered scene that became current, in order (the
// engine's current scene: loaded, and the loading screen down). With `until` set, the run ends when that
// scene becomes current, or gives up after `giveUpAfter` seconds of wall time (wall time, so that a run
// stuck under virtual time, where frames cost almost nothing, still ends soon).
#pragma once

#include <chrono>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace engine {
class Host;
class Scene;
}  // namespace engine

namespace app {

class SceneRoad final : public engine::Component {
public:
    std::optional<std::string> until;
    double giveUpAfter = std::numeric_limits<double>::infinity();
    engine::Host* host = nullptr;  // asked to quit; must outlive the component

    const std::vector<std::string>& scenes() const { return scenes_; }
    // The game time at which each of them became current.
    const std::vector<double>& times() const { return times_; }
    // The current scene's name, or "" while a change runs.
    std::string current() const;
    // The game time at which `until` became current.
    std::optional<double> reachedAt() const { return reachedAt_; }
    bool gaveUp() const { return gaveUp_; }

    void LateUpdate() override;

private:
    std::vector<std::string> scenes_;
    std::vector<double> times_;
    const engine::Scene* last_ = nullptr;
    bool changed_ = true;  // a change ran since `last_` was seen
    std::optional<double> reachedAt_;
    bool gaveUp_ = false;
    std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
};

}  // namespace app
