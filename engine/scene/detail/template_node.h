// The parsed, checked form of a template node (private to the template reader and instantiation).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/vec.h"
#include "engine/scene/field.h"

namespace engine {

struct ComponentType;

namespace detail {

struct FieldSetting {
    const FieldInfo* field = nullptr;
    FieldValue value;
    std::string object_path;  // for object fields, resolved at instantiation
    std::string json_path;
};

struct ComponentSetting {
    const ComponentType* type = nullptr;
    std::vector<FieldSetting> fields;
    std::string json_path;
};

struct TemplateNode {
    std::string name;
    bool active = true;
    int layer = 0;
    Vec3 position, rotation, scale{1, 1, 1};
    std::vector<ComponentSetting> components;
    std::vector<std::shared_ptr<const TemplateNode>> children;
    std::string json_path;
    std::string template_name;  // the template this node came from, for error messages
    // The root of a template (also where it is nested in another): its object paths start here.
    bool template_root = false;
};

}  // namespace detail
}  // namespace engine
