// GameObject: hierarchy edits and component attachment; the life cycle itself runs in World.
#include "engine/scene/game_object.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/scene/world.h"

namespace engine {

// Edits the object tree and the component list, then tells World what changed. Ownership lies in a
// parent's children_ or a scene's roots_, while parent_ and scene_ are plain back pointers that
// must agree with the vector holding the object. Structural edits call TouchStructure so World
// learns of them, and edits that can alter activity go on to RefreshActive or ActivateComponent.
GameObject::GameObject(World& world, std::string name) : world_(world), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() {
    // Children first, so nothing below outlives what it points up to.
    children_.clear();
    // Left to member destruction, components_ would go before children_, because it is declared
    // later; clearing by hand reverses that.
    components_.clear();
}

Scene* GameObject::scene() const {
    const GameObject* o = this;
    while (o->parent_) o = o->parent_;
    return o->scene_;
}

void GameObject::SetActive(bool active) {
    if (active == active_self_) return;
    active_self_ = active;
    if (live_) world_.RefreshActive(*this);
}

GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* o = this;
    // For "Panel/Ok" the first pass matches "Panel" and leaves "Ok"; the second finds no slash,
    // takes the rest and ends the loop. An empty path returns this object. Among siblings of equal
    // name the first is followed, with no return to the others.
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (const auto& c : o->children_)
            if (c->name_ == part) {
                next = c.get();
                break;
            }
        if (!next) return nullptr;
        o = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(o);
}

bool GameObject::IsChildOf(const GameObject& ancestor) const {
    for (const GameObject* p = parent_; p; p = p->parent_)
        if (p == &ancestor) return true;
    return false;
}

void GameObject::SetParent(GameObject* parent, bool keep_world) {
    if (parent == parent_) return;
    // Such a move would make the subtree own itself, cut off from every scene root.
    if (parent == this || (parent && parent->IsChildOf(*this))) {
        LogError("SetParent: '" + name_ + "' cannot become a child of itself or of its own descendant");
        return;
    }
    // The world pose and the scene are read before parent_ changes, since both are worked out
    // through the current parents.
    const Vec3 world_position = transform_.position();
    const Vec3 world_rotation = transform_.eulerAngles();
    Scene* old_scene = scene();
    std::unique_ptr<GameObject> self;
    auto take = [&](std::vector<std::unique_ptr<GameObject>>& from) {
        auto it = std::find_if(from.begin(), from.end(), [&](const auto& p) { return p.get() == this; });
        if (it != from.end()) {
            // Ownership moves out before the erase, which then removes an empty pointer instead of
            // deleting this object.
            self = std::move(*it);
            from.erase(it);
        }
    };
    if (parent_) take(parent_->children_);
    else if (scene_) take(scene_->roots_);
    if (!self) {
        LogError("SetParent: '" + name_ + "' is not attached to a world");
        return;
    }
    parent_ = parent;
    if (parent) {
        // Only roots carry scene_; scene() climbs to the root to read it.
        scene_ = nullptr;
        parent->children_.push_back(std::move(self));
    } else {
        scene_ = old_scene ? old_scene : world_.active_scene();
        scene_->roots_.push_back(std::move(self));
    }
    if (keep_world) {
        transform_.set_position(world_position);
        transform_.set_eulerAngles(world_rotation);
    }
    transform_.MarkDirty();
    world_.TouchStructure();
    // The new parents may be active where the old ones were not, or the reverse, so activity is
    // worked out again.
    world_.RefreshActive(*this);
}

void GameObject::SetAsLastSibling() {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == this; });
    if (it == list.end()) return;
    // Shifts the later siblings down one place and keeps their order: moving A in [A, B, C] gives
    // [B, C, A].
    std::rotate(it, it + 1, list.end());
    world_.TouchStructure();
}

size_t GameObject::GetSiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : scene_->roots_;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return i;
    return 0;
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->object_ = this;
    components_.push_back(std::move(component));
    world_.TouchStructure();
    if (active_in_hierarchy_ && c->enabled_) world_.ActivateComponent(*c);
    return c;
}

RoutineHandle GameObject::StartRoutine(Routine routine) { return world_.routines().Start(std::move(routine), this); }

void GameObject::StopAllRoutines() {
    world_.routines().CancelOwnedBy(this);
    // Routines started through a component are owned by that component, so cancelling the object's
    // own would leave them running.
    for (const auto& c : components_) world_.routines().CancelOwnedBy(c.get());
}

}  // namespace engine
