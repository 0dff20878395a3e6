// Translates SDL events into engine input events and app events. Finger coordinates (0..1) become
// pixels of the render output; the mouse goes through the mouse-as-touch rule.
#pragma once

#include <SDL.h>

#include <functional>
#include <vector>

#include "engine/core/vec.h"
#include "engine/input/app_event.h"
#include "engine/input/input_event.h"
#include "engine/input/mouse_touch_adapter.h"

namespace engine {

class SdlInput {
public:
    // Sets the hints that turn off SDL's touch->mouse and mouse->touch emulation; call before SDL_Init.
    static void ConfigureHints();

    // `output_size` is the renderer's output in pixels, `window_size` the window's in screen points
    // (they differ on high-density displays). `time` is the event's game time.
    void Translate(const SDL_Event& e, double time, Vec2 output_size, Vec2 window_size,
                   std::vector<InputEvent>& out, std::vector<AppEvent>& app);
    MouseTouchAdapter& mouse() { return mouse_; }

private:
    MouseTouchAdapter mouse_;
};

}  // namespace engine
