// Everything that lives: the loaded scenes and their objects, the routines and delayed calls, and the
// per-step passes that run the component life cycle. The host calls FixedStep, Update and EndOfFrame;
// objects are destroyed at the end of the step in which Destroy was called.
//
// Passes walk a list of components built at the start of the pass; objects created during a pass get
// their Start and first update in the next pass, and objects destroyed during it are skipped.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/clocks.h"
#include "engine/core/delayed_calls.h"
#include "engine/core/routine_runner.h"
#include "engine/core/vec.h"
#include "engine/input/input_state.h"
#include "engine/scene/game_object.h"
#include "engine/scene/physics.h"
#include "engine/scene/scene.h"

namespace engine {

class ComponentRegistry;
class SceneManager;

class World {
public:
    // `registry` names the component types that templates and clones use (default: the process's).
    explicit World(const Clocks& clocks, ComponentRegistry* registry = nullptr);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Objects. CreateObject makes a live object at once (under `parent`, or a root of the active scene).
    GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
    // A tree built off-line (templates, clones) goes live with Attach; its Awake/OnEnable run then.
    // Attaching under a detached parent keeps the child off-line with it.
    std::unique_ptr<GameObject> CreateDetached(std::string name);
    GameObject* Attach(std::unique_ptr<GameObject> object, GameObject* parent, Scene* scene = nullptr);
    void Destroy(GameObject* object);
    void Destroy(Component* component);
    // Moves a root object to the scene of objects that survive scene changes.
    void DontDestroyOnLoad(GameObject* object);

    // The first active object of that name in the loaded scenes (depth-first, scenes in load order).
    GameObject* Find(std::string_view name) const;
    // The object at a path of names joined by '/' from a root object of a loaded scene (the persistent
    // scene's too), active or not: "MusicSelect/TopBar/Play". Roots are tried in load order until one holds the
    // rest of the path. Null when none does or the object is being destroyed.
    GameObject* FindByPath(std::string_view path) const;
    template <class T>
    T* FindObjectOfType() const {
        T* found = nullptr;
        ForEachObject([&](GameObject& o) {
            if (!found && o.activeInHierarchy()) found = o.GetComponent<T>();
        });
        return found;
    }
    void ForEachObject(const std::function<void(GameObject&)>& fn) const;
    // Every active, enabled component of type T, in tree order.
    template <class T>
    void ForEachActive(const std::function<void(T&)>& fn) {
        RefreshCache();
        for (Component* c : cache_)
            if (auto* t = dynamic_cast<T*>(c); t && !c->destroyed_ && c->IsActiveAndEnabled()) fn(*t);
    }

    // Scenes.
    Scene* CreateScene(std::string name);
    Scene* FindScene(std::string_view name) const;
    Scene* active_scene() const { return active_scene_; }
    void set_active_scene(Scene* scene) { active_scene_ = scene; }
    Scene* persistent_scene() const { return persistent_scene_; }
    // Destroys the scene's objects (at the end of the step, with their OnDestroy) and removes it.
    void UnloadScene(Scene* scene);
    std::vector<Scene*> scenes() const;
    SceneManager& scene_manager() { return *scene_manager_; }

    // Steps, called by the host.
    void FixedStep();
    void Update();       // Start, Update, routines, delayed calls, LateUpdate, triggers
    void EndOfFrame();   // after drawing
    void SetApplicationPaused(bool paused);
    // Destroys what was marked for destruction; the passes call it at their end.
    void FlushDestroyed();
    // Destroys every object of every scene now (their OnDisable and OnDestroy run) and removes the
    // scenes; the host calls it before it closes the renderer that their textures belong to.
    void DestroyAll();

    const Clocks& clocks() const { return clocks_; }
    RoutineRunner& routines() { return routines_; }
    DelayedCalls& delayed_calls() { return delayed_; }
    ComponentRegistry& registry() const { return *registry_; }
    const InputState& input() const { return clocks_.in_fixed_step ? *fixed_input_ : *frame_input_; }
    void set_inputs(const InputState* fixed, const InputState* frame);
    // The render output in pixels; cameras and conversions read it.
    Vec2 screen_size() const { return screen_size_; }
    void set_screen_size(Vec2 size) { screen_size_ = size; }

    // Services that components find through the world (the renderer's assets, the text entry switch).
    template <class T>
    T* service() const {
        auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second);
    }
    template <class T>
    void set_service(T* s) {
        services_[std::type_index(typeid(T))] = s;
    }

    uint64_t structure_version() const { return structure_version_; }
    void TouchStructure() { ++structure_version_; }
    // Used by GameObject and Component when their active state changes.
    void RefreshActive(GameObject& object);
    void ActivateComponent(Component& c);
    void DeactivateComponent(Component& c);

private:
    void RefreshActive(GameObject& object, bool parent_active);
    void RefreshCache();
    void RunStarts();
    void MarkDestroyed(GameObject& object);
    void DestroyNow(GameObject& object);
    void Walk(const GameObject& o, const std::function<void(GameObject&)>& fn) const;

    const Clocks& clocks_;
    ComponentRegistry* registry_;
    RoutineRunner routines_;
    DelayedCalls delayed_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* active_scene_ = nullptr;
    Scene* persistent_scene_ = nullptr;
    std::unique_ptr<SceneManager> scene_manager_;
    std::vector<GameObject*> pending_destroy_;
    std::vector<Component*> pending_component_destroy_;
    std::vector<Component*> cache_;
    uint64_t cache_version_ = ~0ull;
    uint64_t structure_version_ = 0;
    InputState empty_input_;
    const InputState* fixed_input_ = &empty_input_;
    const InputState* frame_input_ = &empty_input_;
    Vec2 screen_size_{1280, 720};
    std::unordered_map<std::type_index, void*> services_;
    TriggerPairs trigger_pairs_;
};

}  // namespace engine
