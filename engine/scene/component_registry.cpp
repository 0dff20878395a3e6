// Component type lookup and calls by method name.
#include "engine/scene/component_registry.h"

#include "engine/scene/box_collider.h"
#include "engine/scene/camera.h"
#include "engine/scene/game_object.h"

namespace engine {

// Keeps component types in two maps, from name to full ComponentType and from C++ type to name, so
// a lookup by type goes through the name to the same entry. Registration ends in Add, and
// CallMethod uses the type lookup to find a callable by its string name. Lookups that find nothing
// return null or false.
const FieldInfo* ComponentType::FindField(std::string_view field) const {
    for (const auto& f : fields)
        if (f.name == field) return &f;
    return nullptr;
}

ComponentRegistry& ComponentRegistry::Default() {
    static ComponentRegistry registry;
    return registry;
}

void ComponentRegistry::Add(ComponentType type) {
    by_type_[type.type] = type.name;
    std::string name = type.name;
    // Adding a name again overwrites the entry in its map node, so pointers from Find stay valid
    // but show the new type.
    by_name_[name] = std::move(type);
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
    auto it = by_name_.find(name);
    return it == by_name_.end() ? nullptr : &it->second;
}

const ComponentType* ComponentRegistry::Find(std::type_index type) const {
    auto it = by_type_.find(type);
    return it == by_type_.end() ? nullptr : Find(it->second);
}

bool ComponentRegistry::CallMethod(GameObject& object, std::string_view method) const {
    for (size_t i = 0; i < object.components().size(); ++i) {
        Component& c = *object.components()[i];
        if (c.destroyed()) continue;
        const ComponentType* t = Find(std::type_index(typeid(c)));
        if (!t) continue;
        auto m = t->methods.find(std::string(method));
        if (m == t->methods.end()) continue;
        // Returning right after the call means the loop never touches the component list once the
        // method may have changed it.
        m->second(c);
        return true;
    }
    return false;
}

void RegisterSceneComponents(ComponentRegistry& registry) {
    registry.Register<Camera>("Camera");
    registry.Register<BoxCollider>("BoxCollider");
}

}  // namespace engine
