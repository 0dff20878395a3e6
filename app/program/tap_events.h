// The input a test aid sends for one tap or one key press: the press now and its release a frame later
// (the frame between them lets the UI see the press before the release), through the host's queue.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/vec.h"
#include "engine/input/input_event.h"

namespace app {

using InputSink = std::function<void(const engine::InputEvent&)>;

inline void SendTap(const InputSink& sink, engine::Vec2 at, int64_t touchId, double now, double frame) {
    engine::InputEvent down;
    down.type = engine::InputEventType::kTouchDown;
    down.touch_id = touchId;
    down.position = at;
    down.time = now;
    engine::InputEvent up = down;
    up.type = engine::InputEventType::kTouchUp;
    up.time = now + frame;
    sink(down);
    sink(up);
}

inline void SendKey(const InputSink& sink, int key, double now, double frame) {
    engine::InputEvent down;
    down.type = engine::InputEventType::kKeyDown;
    down.key = key;
    down.time = now;
    engine::InputEvent up = down;
    up.type = engine::InputEventType::kKeyUp;
    up.time = now + frame;
    sink(down);
    sink(up);
}

}  // namespace app
