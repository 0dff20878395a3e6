// The mouse acts as one touch (id kMouseTouchId) while its left button is held, but only when the press
// starts with no finger down; SDL's own touch<->mouse emulation is switched off so nothing doubles.
// Every event passes through; left-button mouse events also produce the touch events.
#pragma once

#include <cstdint>
#include <set>
#include <vector>

#include "engine/input/input_event.h"

namespace engine {

class MouseTouchAdapter {
public:
    void Feed(const InputEvent& e, std::vector<InputEvent>& out);

private:
    std::set<int64_t> fingers_;
    bool mouse_touch_ = false;
};

}  // namespace engine
