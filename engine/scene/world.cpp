// The World: object creation and destruction, activation, and the per-step passes.
#include "engine/scene/world.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_manager.h"

namespace engine {

// Keeps the object trees of all scenes and drives their components through their callbacks. Attach
// links an object into a tree and RefreshActive then runs Awake and OnEnable where it became
// active. Destroy only marks and queues; FlushDestroyed later runs OnDisable and OnDestroy and
// frees the memory, so pointers held by a running pass stay usable until then. The passes work on
// copies of one component list, sorted by execution order and rebuilt when the structure version
// changes. A frame calls Update and later EndOfFrame, with FixedStep for fixed ticks.
World::World(const Clocks& clocks, ComponentRegistry* registry)
    : clocks_(clocks),
      registry_(registry ? registry : &ComponentRegistry::Default()),
      routines_(clocks),
      delayed_(clocks),
      scene_manager_(std::make_unique<SceneManager>(*this)) {}

// Runs the OnDisable and OnDestroy callbacks while the world's members still exist.
World::~World() { DestroyAll(); }

void World::DestroyAll() {
    for (auto& s : scenes_) {
        s->unloading_ = true;
        for (auto& r : s->roots_) Destroy(r.get());
    }
    FlushDestroyed();
    routines_.CancelAll();
    delayed_.CancelAll();
    scenes_.clear();
    active_scene_ = nullptr;
    persistent_scene_ = nullptr;
}

Scene* World::CreateScene(std::string name) {
    scenes_.push_back(std::make_unique<Scene>(std::move(name)));
    Scene* s = scenes_.back().get();
    // The first scene becomes active by itself; later ones must be made active by the caller.
    if (!active_scene_) active_scene_ = s;
    return s;
}

Scene* World::FindScene(std::string_view name) const {
    for (const auto& s : scenes_)
        if (s->name_ == name && !s->unloading_) return s.get();
    return nullptr;
}

std::vector<Scene*> World::scenes() const {
    std::vector<Scene*> out;
    for (const auto& s : scenes_)
        if (!s->unloading_) out.push_back(s.get());
    return out;
}

void World::UnloadScene(Scene* scene) {
    if (!scene || scene->unloading_) return;
    scene->unloading_ = true;
    for (auto& r : scene->roots_) Destroy(r.get());
    // The loop has no break, so the last remaining scene that is not persistent wins: with A, B
    // and C loaded, unloading an active A makes C active.
    if (active_scene_ == scene) {
        active_scene_ = nullptr;
        for (auto& s : scenes_)
            if (!s->unloading_ && !s->persistent_) active_scene_ = s.get();
    }
}

// The object has no parent or scene and is not live, so it stays inactive until Attach.
std::unique_ptr<GameObject> World::CreateDetached(std::string name) {
    return std::make_unique<GameObject>(*this, std::move(name));
}

GameObject* World::CreateObject(std::string name, GameObject* parent) {
    return Attach(CreateDetached(std::move(name)), parent);
}

// Takes ownership. The whole subtree gets its live flag and its link to the parent before
// RefreshActive, because that call runs callbacks which may look at the tree. With a parent, the
// scene argument is ignored.
GameObject* World::Attach(std::unique_ptr<GameObject> object, GameObject* parent, Scene* scene) {
    GameObject* o = object.get();
    // Under a detached parent (a tree still being built) the object stays off-line with it.
    const bool live = parent ? parent->live_ : true;
    std::function<void(GameObject&)> set_live = [&](GameObject& g) {
        g.live_ = live;
        for (auto& c : g.children_) set_live(*c);
    };
    set_live(*o);
    if (parent) {
        o->parent_ = parent;
        o->scene_ = nullptr;
        parent->children_.push_back(std::move(object));
    } else {
        if (!scene) scene = active_scene_;
        // Reached only when no scene is active, so CreateScene also makes this one active for
        // later objects.
        if (!scene) scene = CreateScene("Default");
        o->scene_ = scene;
        scene->roots_.push_back(std::move(object));
    }
    // The cached world matrices were computed without the new parent.
    o->transform().MarkDirty();
    TouchStructure();
    RefreshActive(*o);
    return o;
}

void World::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    if (object->parent_) {
        LogWarning("DontDestroyOnLoad: '" + object->name() + "' is not a root object; its root is kept instead");
        while (object->parent_) object = object->parent_;
    }
    if (!persistent_scene_) {
        scenes_.push_back(std::make_unique<Scene>("DontDestroyOnLoad", true));
        persistent_scene_ = scenes_.back().get();
    }
    Scene* from = object->scene_;
    if (from == persistent_scene_ || !from) return;
    auto it = std::find_if(from->roots_.begin(), from->roots_.end(), [&](const auto& p) { return p.get() == object; });
    if (it == from->roots_.end()) return;
    // Only the owning pointer moves: the object keeps its address and no OnDisable or OnEnable
    // runs. The emptied slot is erased right after.
    persistent_scene_->roots_.push_back(std::move(*it));
    from->roots_.erase(it);
    object->scene_ = persistent_scene_;
    TouchStructure();
}

void World::Destroy(GameObject* object) {
    if (!object || object->pending_destroy_) return;
    MarkDestroyed(*object);
    // Only the top object is queued, as its descendants are marked with it and freed with it.
    pending_destroy_.push_back(object);
}

void World::Destroy(Component* component) {
    if (!component || component->destroyed_) return;
    component->destroyed_ = true;
    routines_.CancelOwnedBy(component);
    delayed_.CancelOwnedBy(component);
    pending_component_destroy_.push_back(component);
}

void World::MarkDestroyed(GameObject& o) {
    // Routines and delayed calls stop now; the objects themselves go at the end of the step.
    o.pending_destroy_ = true;
    routines_.CancelOwnedBy(&o);
    delayed_.CancelOwnedBy(&o);
    for (auto& c : o.components_) {
        c->destroyed_ = true;
        routines_.CancelOwnedBy(c.get());
        delayed_.CancelOwnedBy(c.get());
    }
    for (auto& child : o.children_) MarkDestroyed(*child);
}

// Repeats until both queues are empty, because OnDisable and OnDestroy may destroy more.
// Components go before objects, since finding a component's owner needs that owner to be still
// allocated.
void World::FlushDestroyed() {
    while (!pending_destroy_.empty() || !pending_component_destroy_.empty()) {
        // The queue is taken over first, so that callbacks can add to it without disturbing this
        // loop.
        auto components = std::move(pending_component_destroy_);
        pending_component_destroy_.clear();
        for (Component* c : components) {
            GameObject& o = c->gameObject();
            if (o.pending_destroy_) continue;  // goes with its object
            DeactivateComponent(*c);
            if (c->awoken_) c->OnDestroy();
            routines_.CancelOwnedBy(c);
            delayed_.CancelOwnedBy(c);
            auto it = std::find_if(o.components_.begin(), o.components_.end(), [&](const auto& p) { return p.get() == c; });
            if (it != o.components_.end()) o.components_.erase(it);
            TouchStructure();
        }
        auto objects = std::move(pending_destroy_);
        pending_destroy_.clear();
        // An object under another destroyed object goes with that one.
        std::erase_if(objects, [](GameObject* o) { return o->parent_ && o->parent_->pending_destroy_; });
        for (GameObject* o : objects) DestroyNow(*o);
    }
    // An unloading scene is freed only once its last root is gone.
    std::erase_if(scenes_, [&](const auto& s) {
        const bool gone = s->unloading_ && s->roots_.empty();
        if (gone && active_scene_ == s.get()) active_scene_ = nullptr;
        return gone;
    });
}

void World::DestroyNow(GameObject& o) {
    // With the live flag cleared on the whole subtree first, no callback can make part of it
    // active again. OnDisable then runs for the tree before the first OnDestroy.
    std::function<void(GameObject&)> unlive = [&](GameObject& g) {
        g.live_ = false;
        for (auto& c : g.children_) unlive(*c);
    };
    unlive(o);
    RefreshActive(o, false);  // OnDisable
    std::function<void(GameObject&)> destroy = [&](GameObject& g) {
        for (auto& c : g.components_) {
            if (c->awoken_) {
                // Cleared before the call so that OnDestroy runs once; a component that never
                // awoke gets none.
                c->awoken_ = false;
                c->OnDestroy();
            }
            // Cancelled again after MarkDestroyed, as the callbacks may have started new routines
            // or delayed calls.
            routines_.CancelOwnedBy(c.get());
            delayed_.CancelOwnedBy(c.get());
        }
        routines_.CancelOwnedBy(&g);
        delayed_.CancelOwnedBy(&g);
        for (size_t i = 0; i < g.children_.size(); ++i) destroy(*g.children_[i]);
    };
    destroy(o);
    auto& list = o.parent_ ? o.parent_->children_ : o.scene_->roots_;
    // Searched only after the callbacks, which may have changed the list.
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &o; });
    TouchStructure();
    if (it != list.end()) list.erase(it);  // deletes o and everything under it
}

void World::RefreshActive(GameObject& object) {
    const bool parent_active = object.parent_ ? object.parent_->active_in_hierarchy_ : true;
    RefreshActive(object, parent_active);
}

// An object is active when it is live, its own flag is set and its parent is active. If the result
// is unchanged the walk stops, since the children depend on it: a child switched on under an
// inactive parent stays inactive.
void World::RefreshActive(GameObject& o, bool parent_active) {
    const bool now = o.live_ && parent_active && o.active_self_;
    if (now == o.active_in_hierarchy_) return;
    o.active_in_hierarchy_ = now;
    // By index: a callback may add components or children.
    for (size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        if (now) {
            if (!o.active_in_hierarchy_) break;  // a callback switched the object off again
            if (c.enabled_ && !c.destroyed_) ActivateComponent(c);
        } else {
            DeactivateComponent(c);
        }
    }
    // Passes the current flag and not `now`, because a callback above may have switched the object
    // off meanwhile.
    for (size_t i = 0; i < o.children_.size(); ++i) RefreshActive(*o.children_[i], o.active_in_hierarchy_);
}

void World::ActivateComponent(Component& c) {
    if (!c.awoken_) {
        // Both flags are set before their callbacks, so a nested activation does not call them
        // twice.
        c.awoken_ = true;
        c.Awake();
    }
    // Tested after Awake, which may have disabled the component or its object.
    if (!c.enable_called_ && c.IsActiveAndEnabled()) {
        c.enable_called_ = true;
        c.OnEnable();
    }
}

// OnDisable runs only to match an earlier OnEnable.
void World::DeactivateComponent(Component& c) {
    if (!c.enable_called_) return;
    c.enable_called_ = false;
    c.OnDisable();
}

void World::Walk(const GameObject& o, const std::function<void(GameObject&)>& fn) const {
    fn(const_cast<GameObject&>(o));
    for (size_t i = 0; i < o.children_.size(); ++i) Walk(*o.children_[i], fn);
}

void World::ForEachObject(const std::function<void(GameObject&)>& fn) const {
    for (const auto& s : scenes_)
        for (size_t i = 0; i < s->roots_.size(); ++i) Walk(*s->roots_[i], fn);
}

GameObject* World::Find(std::string_view name) const {
    GameObject* found = nullptr;
    ForEachObject([&](GameObject& o) {
        // The first match in walk order wins, though the walk itself goes on to the end.
        if (!found && o.activeInHierarchy() && !o.pending_destroy_ && o.name() == name) found = &o;
    });
    return found;
}

GameObject* World::FindByPath(std::string_view path) const {
    const auto slash = path.find('/');
    // "Panel/Ok/Label" splits into "Panel" and "Ok/Label", and "Panel" alone leaves the rest
    // empty, which means the root itself. Unlike Find, this also accepts inactive roots.
    const std::string_view root = path.substr(0, slash);
    const std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    if (root.empty()) return nullptr;
    for (const auto& s : scenes_) {
        if (s->unloading_) continue;
        for (const auto& r : s->roots_) {
            if (r->name() != root || r->pending_destroy_) continue;
            GameObject* found = rest.empty() ? r.get() : r->Find(rest);
            // If the path fails under one root, the next root of the same name is tried.
            if (found && !found->pending_destroy_) return found;
        }
    }
    return nullptr;
}

void World::set_inputs(const InputState* fixed, const InputState* frame) {
    // The pointers are kept, so the states must outlive their use here; null selects the empty
    // input.
    fixed_input_ = fixed ? fixed : &empty_input_;
    frame_input_ = frame ? frame : &empty_input_;
}

void World::RefreshCache() {
    if (cache_version_ == structure_version_) return;
    cache_.clear();
    ForEachObject([&](GameObject& o) {
        for (auto& c : o.components_) cache_.push_back(c.get());
    });
    // Lower execution orders come first, and equal ones keep their scene order. Inactive
    // components are listed too, so each pass filters them itself.
    std::stable_sort(cache_.begin(), cache_.end(),
                     [](const Component* a, const Component* b) { return a->ExecutionOrder() < b->ExecutionOrder(); });
    cache_version_ = structure_version_;
}

void World::RunStarts() {
    RefreshCache();
    // A copy, because Start may add components and cause cache_ to be rebuilt. Those new
    // components wait for the next RunStarts.
    const std::vector<Component*> list = cache_;
    for (Component* c : list) {
        if (!c->started_ && c->IsActiveAndEnabled()) {
            c->started_ = true;
            c->Start();
        }
    }
}

void World::FixedStep() {
    // Comes first so that Start precedes a component's first FixedUpdate.
    RunStarts();
    RefreshCache();
    const std::vector<Component*> list = cache_;
    for (Component* c : list)
        if (c->started_ && c->IsActiveAndEnabled()) c->FixedUpdate();
    routines_.StepFixedTick();
    FlushDestroyed();
}

void World::Update() {
    // Runs before RunStarts so that objects of a scene built now get Start and Update in this same
    // frame.
    scene_manager_->Step();
    RunStarts();
    RefreshCache();
    std::vector<Component*> list = cache_;
    for (Component* c : list)
        if (c->started_ && c->IsActiveAndEnabled()) c->Update();
    routines_.StepFrame();
    delayed_.Step();
    // Picks up changes made by Update, routines and delayed calls. A component added there has not
    // started yet, so its LateUpdate waits for the next frame.
    RefreshCache();
    list = cache_;
    for (Component* c : list)
        if (c->started_ && c->IsActiveAndEnabled()) c->LateUpdate();
    // Comes after LateUpdate to see the positions it set, and before the flush frees destroyed
    // objects.
    UpdateTriggers(*this, trigger_pairs_);
    FlushDestroyed();
}

void World::EndOfFrame() {
    routines_.StepEndOfFrame();
    FlushDestroyed();
}

void World::SetApplicationPaused(bool paused) {
    RefreshCache();
    const std::vector<Component*> list = cache_;
    for (Component* c : list)
        if (c->IsActiveAndEnabled()) c->OnApplicationPause(paused);
}

}  // namespace engine
