// Templates (prefabs): JSON object trees, parsed and checked once, instantiated many times.
//
//   { "name": "Popup", "active": true, "layer": "UI",
//     "position": [0, 0, 0], "rotation": [0, 0, 0], "scale": [1, 1, 1],
//     "components": [ { "type": "SpriteRenderer", "sprite": "panel", "color": [1, 1, 1, 0.9] } ],
//     "children": [ { "name": "Title", ... }, { "template": "OkButton", "position": [0, -200] } ] }
//
// Components are named by registered type and their fields set by name; a field naming another
// object takes a path of child names from the template's root ("Panel/Ok"; "" is the root). A child
// may instead be another template from the library, with its name, transform and active flag
// overridden. Unknown keys, types and fields are errors that name the template and the JSON path.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/result.h"
#include "engine/core/vec.h"
#include "engine/scene/field.h"

namespace engine {

class ComponentRegistry;
class GameObject;
class World;
class TemplateLibrary;

namespace detail {
struct TemplateNode;
}
struct TemplateAccess;

class Template {
public:
    Template() = default;
    static Result<Template> Parse(std::string_view json_text, const std::string& name, const ComponentRegistry& registry,
                                  const TemplateLibrary* library = nullptr);
    static Result<Template> FromJson(const Json& json, const std::string& name, const ComponentRegistry& registry,
                                     const TemplateLibrary* library = nullptr);

    // A new live object tree under `parent` (or at the root of the active scene), keeping the template's
    // local transform. Awake and OnEnable of its components have run when this returns.
    Result<GameObject*> Instantiate(World& world, GameObject* parent = nullptr) const;
    Result<GameObject*> Instantiate(World& world, GameObject* parent, Vec3 local_position) const;

    const std::string& name() const { return name_; }
    bool valid() const { return static_cast<bool>(root_); }

private:
    friend class TemplateLibrary;
    friend struct TemplateAccess;
    std::string name_;
    std::shared_ptr<const detail::TemplateNode> root_;
};

// Named templates, so templates can nest and scenes can be made of them.
class TemplateLibrary {
public:
    explicit TemplateLibrary(const ComponentRegistry& registry) : registry_(registry) {}
    // Parses and stores a template; earlier templates may be nested in it by name.
    Status Add(const std::string& name, std::string_view json_text);
    Status AddFile(const std::string& name, const std::string& path);
    const Template* Find(std::string_view name) const;
    const ComponentRegistry& registry() const { return registry_; }

private:
    const ComponentRegistry& registry_;
    std::map<std::string, Template, std::less<>> templates_;
};

// A copy of `source` and everything under it, placed under `parent` (or at the root of the active
// scene) with the same local transform. Field references to objects inside the copied tree point to
// the copies; references outside it are kept. Every component must be of a registered type.
Result<GameObject*> CloneObject(World& world, const GameObject& source, GameObject* parent);

}  // namespace engine
