// Tab moves the keyboard focus forward in a shown focus group, as the arrow keys do (the engine's
// navigation reads the arrows only).
#pragma once

#include "engine/input/input_state.h"
#include "engine/ui/focus_group.h"

namespace online {

inline constexpr int kKeyTab = 9;  // SDLK_TAB

inline void TabMovesFocus(engine::UiFocusGroup* group, const engine::InputState& in) {
    if (group && group->IsActiveAndEnabled() && in.KeyPressed(kKeyTab) && group->HasKeys()) group->MoveFocus(1);
}

}  // namespace online
