// Component types by name: how to make one, its fields, and its methods callable by name.
// Each engine library registers its components through a Register…Components function; the app
// adds its own types the same way.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/scene/component.h"
#include "engine/scene/field.h"

namespace engine {

struct ComponentType {
    std::string name;
    std::type_index type = std::type_index(typeid(void));
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    std::map<std::string, std::function<void(Component&)>> methods;

    const FieldInfo* FindField(std::string_view field) const;
};

template <class T>
concept DescribesFields = requires(FieldList<T>& f) { T::DescribeFields(f); };

class ComponentRegistry {
public:
    // The registry worlds use unless given another.
    static ComponentRegistry& Default();

    template <class T>
    void Register(std::string name) {
        ComponentType t;
        t.name = name;
        t.type = std::type_index(typeid(T));
        t.create = [] { return std::make_unique<T>(); };
        if constexpr (DescribesFields<T>) {
            FieldList<T> list;
            T::DescribeFields(list);
            t.fields = std::move(list.fields);
            t.methods = std::move(list.methods);
        }
        Add(std::move(t));
    }
    void Add(ComponentType type);

    const ComponentType* Find(std::string_view name) const;
    const ComponentType* Find(std::type_index type) const;
    // Calls a method by name on the first component of `object` whose type has it; false when none does.
    bool CallMethod(GameObject& object, std::string_view method) const;

private:
    std::map<std::string, ComponentType, std::less<>> by_name_;
    std::map<std::type_index, std::string> by_type_;
};

// The scene library's own components (Camera, BoxCollider).
void RegisterSceneComponents(ComponentRegistry& registry);

}  // namespace engine
