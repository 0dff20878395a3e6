// An object in a scene: a name, an active flag, a layer, a Transform, components and children.
// Objects belong to a World; a parent owns its children and a scene owns its root objects.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/routine_runner.h"
#include "engine/scene/component.h"
#include "engine/scene/transform.h"

namespace engine {

class Scene;
class World;

class GameObject {
public:
    GameObject(World& world, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }
    World& world() const { return world_; }
    Scene* scene() const;
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    bool activeSelf() const { return active_self_; }
    // Active itself and all its parents, and in a live world.
    bool activeInHierarchy() const { return active_in_hierarchy_; }
    void SetActive(bool active);
    int layer() const { return layer_; }
    void set_layer(int layer) { layer_ = layer; }
    // Pending destruction at the end of this step.
    bool destroyed() const { return pending_destroy_; }

    GameObject* parent() const { return parent_; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    size_t childCount() const { return children_.size(); }
    GameObject* GetChild(size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
    // A direct child by name, or a descendant by a path of names ("Panel/Ok/Label").
    GameObject* Find(std::string_view path) const;
    bool IsChildOf(const GameObject& ancestor) const;
    // Moves this object under `parent` (null: to the root of its scene). With keep_world the world
    // position stays; otherwise the local transform does.
    void SetParent(GameObject* parent, bool keep_world = false);
    void SetAsLastSibling();
    size_t GetSiblingIndex() const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        return static_cast<T*>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    Component* AddComponent(std::unique_ptr<Component> component);
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed()) out.push_back(t);
        return out;
    }
    // This object first, then its descendants depth-first; inactive ones only when asked.
    template <class T>
    T* GetComponentInChildren(bool include_inactive = false) const {
        if (!include_inactive && !active_in_hierarchy_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (const auto& c : children_)
            if (auto* t = c->GetComponentInChildren<T>(include_inactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool include_inactive = false) const {
        if (!include_inactive && !active_in_hierarchy_) return;
        for (auto* t : GetComponents<T>()) out.push_back(t);
        for (const auto& c : children_) c->GetComponentsInChildren<T>(out, include_inactive);
    }
    // This object first, then its parents.
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }

    // The routine is owned by this object and stops when it is destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopAllRoutines();

private:
    friend class World;
    friend class Transform;
    World& world_;
    std::string name_;
    Transform transform_;
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;  // set on roots; children ask their root
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    int layer_ = 0;
    bool active_self_ = true;
    bool active_in_hierarchy_ = false;
    bool live_ = false;
    bool pending_destroy_ = false;
};

template <class T>
T* Component::GetComponent() const {
    return object_->GetComponent<T>();
}

}  // namespace engine
