// A component type declares its fields once, by name; templates set them, clones copy them, and the
// same list is what documentation and tests read.
//
//   static void DescribeFields(FieldList<Label>& f) {
//       f.Add("text", &Label::text, &Label::set_text);   // getter and setter
//       f.Add("size", &Label::size_);                     // a plain member
//       f.Method("Refresh", &Label::Refresh);             // callable by name (animation events)
//   }
#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/result.h"
#include "engine/core/vec.h"

namespace engine {

class Component;
class GameObject;

enum class FieldKind { kBool, kInt, kFloat, kString, kVec2, kVec3, kColor, kStrings, kObject, kJson };

using Json = nlohmann::ordered_json;
using FieldValue = std::variant<bool, int, float, std::string, Vec2, Vec3, Color, std::vector<std::string>,
                                GameObject*, Json>;

template <class V>
struct FieldKindOf;
template <> struct FieldKindOf<bool> { static constexpr FieldKind kind = FieldKind::kBool; };
template <> struct FieldKindOf<int> { static constexpr FieldKind kind = FieldKind::kInt; };
template <> struct FieldKindOf<float> { static constexpr FieldKind kind = FieldKind::kFloat; };
template <> struct FieldKindOf<std::string> { static constexpr FieldKind kind = FieldKind::kString; };
template <> struct FieldKindOf<Vec2> { static constexpr FieldKind kind = FieldKind::kVec2; };
template <> struct FieldKindOf<Vec3> { static constexpr FieldKind kind = FieldKind::kVec3; };
template <> struct FieldKindOf<Color> { static constexpr FieldKind kind = FieldKind::kColor; };
template <> struct FieldKindOf<std::vector<std::string>> { static constexpr FieldKind kind = FieldKind::kStrings; };
template <> struct FieldKindOf<GameObject*> { static constexpr FieldKind kind = FieldKind::kObject; };
template <> struct FieldKindOf<Json> { static constexpr FieldKind kind = FieldKind::kJson; };

struct FieldInfo {
    std::string name;
    FieldKind kind;
    // Sets the value; a setter may refuse it with a message (a malformed JSON field, say).
    std::function<Status(Component&, const FieldValue&)> set;
    std::function<FieldValue(const Component&)> get;
};

template <class T>
class FieldList {
public:
    // A member of T or of one of its bases.
    template <class V, class B>
        requires std::is_base_of_v<B, T>
    void Add(std::string name, V B::*member) {
        fields.push_back({std::move(name), FieldKindOf<V>::kind,
                          [member](Component& c, const FieldValue& v) -> Status {
                              static_cast<T&>(c).*member = std::get<V>(v);
                              return {};
                          },
                          [member](const Component& c) -> FieldValue { return static_cast<const T&>(c).*member; }});
    }
    // A getter and a setter (the setter may return Status to refuse a value).
    template <class G, class S>
        requires std::is_member_function_pointer_v<G> && std::is_member_function_pointer_v<S>
    void Add(std::string name, G getter, S setter) {
        using V = std::remove_cvref_t<decltype((std::declval<const T&>().*getter)())>;
        fields.push_back({std::move(name), FieldKindOf<V>::kind,
                          [setter](Component& c, const FieldValue& v) -> Status {
                              if constexpr (std::is_same_v<decltype((std::declval<T&>().*setter)(std::get<V>(v))),
                                                           Status>) {
                                  return (static_cast<T&>(c).*setter)(std::get<V>(v));
                              } else {
                                  (static_cast<T&>(c).*setter)(std::get<V>(v));
                                  return {};
                              }
                          },
                          [getter](const Component& c) -> FieldValue { return (static_cast<const T&>(c).*getter)(); }});
    }
    template <class B>
        requires std::is_base_of_v<B, T>
    void Method(std::string name, void (B::*method)()) {
        methods[std::move(name)] = [method](Component& c) { (static_cast<T&>(c).*method)(); };
    }

    std::vector<FieldInfo> fields;
    std::map<std::string, std::function<void(Component&)>> methods;
};

}  // namespace engine
