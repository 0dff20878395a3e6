// The kit button's template fields, for the game's buttons that extend it.
#pragma once

#include "engine/ui/button.h"

namespace app {

template <class T>
void DescribeButtonFields(engine::FieldList<T>& f) {
    f.Add("looks", &engine::Button::looks, &engine::Button::SetLooks);
    f.Add("target", &engine::Button::target);
    f.Add("click", &engine::Button::click_calls);
    f.Add("enabled", &engine::Button::isEnabled, &engine::Button::set_isEnabled);
    f.Add("focus_scale", &engine::Button::focus_scale);
    f.Add("focus_ring", &engine::Button::focus_ring);
    f.Add("focus_ring_width", &engine::Button::focus_ring_width);
}

}  // namespace app
