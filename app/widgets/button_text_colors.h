// The text colours of a button by state: the title and every outline label under it take the colour
// of the button's state; the default colour is the title's colour at start.
#pragma once

#include "engine/core/color.h"
#include "engine/ui/button.h"

namespace app {

struct ButtonTextColors {
    engine::Color normal{1, 1, 1, 1};
    engine::Color hover{1, 1, 1, 1};
    engine::Color pressed{1, 1, 1, 1};
    engine::Color disabled{0.5f, 0.5f, 0.5f, 1};

    engine::Color For(engine::Button::State s) const {
        switch (s) {
            case engine::Button::State::kHover:
            case engine::Button::State::kFocused: return hover;
            case engine::Button::State::kPressed: return pressed;
            case engine::Button::State::kDisabled: return disabled;
            case engine::Button::State::kNormal: break;
        }
        return normal;
    }
};

}  // namespace app
