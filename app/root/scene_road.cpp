// The scene road.
#include "app/root/scene_road.h"

#include "engine/render/host.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"

namespace app {

// The world is asked afresh on each call instead of reading `last_`, which still holds the
// previous scene while a change runs.
std::string SceneRoad::current() const {
    const engine::Scene* scene = world().scene_manager().current();
    return scene ? scene->name() : std::string();
}

void SceneRoad::LateUpdate() {
    engine::SceneManager& manager = world().scene_manager();
    const engine::Scene* scene = manager.current();
    if (!scene) {
        // Remembers the gap between scenes, so a scene that is loaded again counts as a new entry
        // even when its pointer equals `last_`.
        changed_ = true;
    } else if (changed_ || scene != last_) {
        changed_ = false;
        last_ = scene;
        // The engine's own default scene, there before anything loads, is no place of the game.
        if (manager.IsRegistered(scene->name())) {
            // Both lists grow together, so times_[i] belongs to scenes_[i].
            scenes_.push_back(scene->name());
            times_.push_back(clocks().time);
            if (until && !reachedAt_ && scene->name() == *until) {
                reachedAt_ = clocks().time;
                if (host) host->Quit();
            }
        }
    }
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - started_;
    // Checked after the arrival above, so a scene reached in this very frame beats the time limit.
    // `gaveUp_` keeps Quit from being asked again on later frames.
    if (until && !reachedAt_ && !gaveUp_ && wall.count() >= giveUpAfter) {
        gaveUp_ = true;
        if (host) host->Quit();
    }
}

}  // namespace app
