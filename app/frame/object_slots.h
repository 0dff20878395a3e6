// Fields that name one slot of an object array ("tip[0]", "tip[1]"): templates set each slot by its
// own key, as they would a single object field.
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "engine/scene/field.h"

namespace app {

template <class T, std::size_t N>
void AddObjectSlots(engine::FieldList<T>& f, const std::string& name, std::array<engine::GameObject*, N> T::*member) {
    for (std::size_t i = 0; i < N; ++i) {
        f.fields.push_back({name + "[" + std::to_string(i) + "]", engine::FieldKind::kObject,
                            [member, i](engine::Component& c, const engine::FieldValue& v) -> engine::Status {
                                (static_cast<T&>(c).*member)[i] = std::get<engine::GameObject*>(v);
                                return {};
                            },
                            [member, i](const engine::Component& c) -> engine::FieldValue {
                                return (static_cast<const T&>(c).*member)[i];
                            }});
    }
}

}  // namespace app
