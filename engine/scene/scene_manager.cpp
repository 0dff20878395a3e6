// Scene loading stages.
#include "engine/scene/scene_manager.h"

#include "engine/core/log.h"
#include "engine/scene/world.h"

namespace engine {

// Turns requests to load or unload a scene by name into work that Step does once per frame.
// LoadAsync and UnloadAsync only queue an operation; Advance then moves it on. A load takes two
// steps, building the scene in the first and finishing in the second, while an unload needs one.
// An operation stays queued until it is done, and current() gives null as long as the queue holds
// one.
void SceneManager::Register(const std::string& name, Builder build) { builders_[name] = std::move(build); }

void SceneManager::Register(const std::string& name, Template content) {
    builders_[name] = [content = std::move(content)](World& world, Scene& scene) -> Status {
        // Instantiate without a parent puts the root in the active scene, so the new scene must be
        // active first.
        world.set_active_scene(&scene);
        auto root = content.Instantiate(world, nullptr);
        if (!root) return root.error();
        return {};
    };
}

std::shared_ptr<SceneOperation> SceneManager::LoadAsync(const std::string& name, LoadSceneMode mode) {
    auto op = std::make_shared<SceneOperation>();
    op->scene_name_ = name;
    op->mode_ = mode;
    op->kind_ = SceneOperation::Kind::kLoad;
    if (!builders_.count(name)) {
        op->Fail("scene '" + name + "' is not registered");
        LogError(op->error());
        return op;
    }
    pending_.push_back(op);
    return op;
}

// The name is looked up when the operation runs, so a scene that is not loaded fails there and not
// here.
std::shared_ptr<SceneOperation> SceneManager::UnloadAsync(const std::string& name) {
    auto op = std::make_shared<SceneOperation>();
    op->scene_name_ = name;
    op->kind_ = SceneOperation::Kind::kUnload;
    pending_.push_back(op);
    return op;
}

void SceneManager::Step() {
    // Operations queued by the callbacks below start at the next frame.
    auto ops = pending_;
    for (auto& op : ops) Advance(*op);
    std::erase_if(pending_, [](const auto& op) { return op->IsDone(); });
}

Scene* SceneManager::current() const {
    if (!pending_.empty() || (change_running_ && change_running_())) return nullptr;
    return world_.active_scene();
}

void SceneManager::Advance(SceneOperation& op) {
    if (op.kind_ == SceneOperation::Kind::kUnload) {
        Scene* s = world_.FindScene(op.scene_name_);
        if (!s) {
            op.Fail("scene '" + op.scene_name_ + "' is not loaded");
            return;
        }
        world_.UnloadScene(s);
        world_.FlushDestroyed();
        op.Finish();
        return;
    }
    if (op.stage_ == 0) {
        if (op.mode_ == LoadSceneMode::kSingle) {
            // The list is a copy, and the scenes stay allocated until the flush below.
            for (Scene* s : world_.scenes())
                if (!s->persistent()) world_.UnloadScene(s);
            world_.FlushDestroyed();
        }
        Scene* scene = world_.CreateScene(op.scene_name_);
        // If no scene was active, CreateScene has just made the new one active; previous then
        // equals scene and the tests below restore nothing.
        Scene* previous = world_.active_scene();
        world_.set_active_scene(scene);
        Status built = builders_[op.scene_name_](world_, *scene);
        if (!built) {
            world_.UnloadScene(scene);
            world_.FlushDestroyed();
            if (previous != scene) world_.set_active_scene(previous);
            op.Fail("scene '" + op.scene_name_ + "': " + built.error().message);
            LogError(op.error());
            return;
        }
        if (op.mode_ == LoadSceneMode::kAdditive && previous && previous != scene) world_.set_active_scene(previous);
        op.SetProgress(0.9f);
        op.stage_ = 1;
        return;
    }
    if (op.mode_ == LoadSceneMode::kSingle) {
        // Null when the scene was unloaded between the two steps; the active scene then stays as
        // it is.
        if (Scene* s = world_.FindScene(op.scene_name_)) world_.set_active_scene(s);
    }
    op.Finish();
}

}  // namespace engine
