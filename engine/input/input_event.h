// One input happening, stamped with the game time it happened at. SDL events, script lines and
// tests all become these; samplers turn them into per-step snapshots.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/vec.h"

namespace engine {

enum class InputEventType {
    kTouchDown, kTouchMove, kTouchUp, kTouchCancel,
    kKeyDown, kKeyUp,
    kMouseMove, kMouseDown, kMouseUp,
    kText,         // committed text (UTF-8)
    kTextEditing,  // the IME's current composition (UTF-8), replacing the previous one
};

// The touch id the mouse uses when it stands in for a finger.
inline constexpr int64_t kMouseTouchId = -1;

struct InputEvent {
    InputEventType type = InputEventType::kTouchDown;
    double time = 0;
    int64_t touch_id = 0;
    Vec2 position;     // screen pixels, origin top-left, y down
    int key = 0;       // SDL keycode
    int button = 0;    // mouse button: 1 left, 2 middle, 3 right
    std::string text;
};

}  // namespace engine
