// Declares a fixed array of object references as numbered fields ("Splite0" … "Splite4"), so a
// template can name each entry by its path.
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "engine/scene/field.h"
#include "engine/scene/game_object.h"

namespace stage {

template <class T, size_t N>
void AddObjectArrayFields(engine::FieldList<T>& f, const std::string& prefix, std::array<engine::GameObject*, N> T::*member) {
    for (size_t i = 0; i < N; ++i) {
        f.fields.push_back({prefix + std::to_string(i), engine::FieldKind::kObject,
                            [member, i](engine::Component& c, const engine::FieldValue& v) -> engine::Status {
                                (static_cast<T&>(c).*member)[i] = std::get<engine::GameObject*>(v);
                                return {};
                            },
                            [member, i](const engine::Component& c) -> engine::FieldValue {
                                return (static_cast<const T&>(c).*member)[i];
                            }});
    }
}

}  // namespace stage
