// Scenes registered by name and loaded asynchronously: replacing every loaded scene (objects marked
// to survive stay) or additively beside them. A load is an AsyncOperation: it starts at the next
// frame, builds the scene (its objects' Awake and OnEnable run then; progress 0.9) and is done one
// frame later (progress 1), so a routine awaiting it resumes with the scene fully created.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/manual_operation.h"
#include "engine/core/result.h"
#include "engine/scene/template.h"

namespace engine {

class Scene;
class World;

enum class LoadSceneMode { kSingle, kAdditive };

class SceneOperation : public ManualOperation {
public:
    const std::string& scene_name() const { return scene_name_; }

private:
    friend class SceneManager;
    enum class Kind { kLoad, kUnload };
    Kind kind_ = Kind::kLoad;
    LoadSceneMode mode_ = LoadSceneMode::kSingle;
    std::string scene_name_;
    int stage_ = 0;
};

class SceneManager {
public:
    using Builder = std::function<Status(World&, Scene&)>;
    explicit SceneManager(World& world) : world_(world) {}

    void Register(const std::string& name, Builder build);
    // A scene made of one template instantiated at its root.
    void Register(const std::string& name, Template content);
    bool IsRegistered(const std::string& name) const { return builders_.count(name) > 0; }

    std::shared_ptr<SceneOperation> LoadAsync(const std::string& name, LoadSceneMode mode = LoadSceneMode::kSingle);
    std::shared_ptr<SceneOperation> UnloadAsync(const std::string& name);

    // Runs at the start of each frame, before Update.
    void Step();

    // The scene the player is in: the active scene once no load or unload is running and the game says
    // its own change of scene (a loading screen over it) is over; null while a change runs.
    Scene* current() const;
    // What the game counts as a change still running, beside the loads; unset: nothing.
    void set_change_running(std::function<bool()> running) { change_running_ = std::move(running); }

private:
    void Advance(SceneOperation& op);
    World& world_;
    std::map<std::string, Builder> builders_;
    std::vector<std::shared_ptr<SceneOperation>> pending_;
    std::function<bool()> change_running_;
};

}  // namespace engine
