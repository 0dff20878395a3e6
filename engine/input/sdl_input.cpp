// SDL event translation.
#include "engine/input/sdl_input.h"

namespace engine {

// Turns one SDL event at a time into engine input events on one list and app events on another.
// Touch and mouse events get a time and a position in output pixels, then go through the
// mouse-as-touch adapter, which is handed the output list; key and text events are appended to it
// directly. The hints matter to the translation, because it expects fingers and mouse to arrive as
// separate streams.
void SdlInput::ConfigureHints() {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
}

void SdlInput::Translate(const SDL_Event& e, double time, Vec2 output, Vec2 window, std::vector<InputEvent>& out,
                         std::vector<AppEvent>& app) {
    // Mouse positions arrive in window points: an output 2000 wide over a window 1000 wide gives a
    // scale of 2, so x = 300 becomes 600. A window size of zero would divide by zero, so the scale
    // is then 1.
    const float sx = window.x > 0 ? output.x / window.x : 1.0f;
    const float sy = window.y > 0 ? output.y / window.y : 1.0f;
    InputEvent ev;
    ev.time = time;
    switch (e.type) {
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            ev.type = e.type == SDL_FINGERDOWN ? InputEventType::kTouchDown
                      : e.type == SDL_FINGERUP ? InputEventType::kTouchUp
                                               : InputEventType::kTouchMove;
            ev.touch_id = static_cast<int64_t>(e.tfinger.fingerId);
            // Keeps a finger whose id equals the mouse's reserved id from being taken for the
            // mouse.
            if (ev.touch_id == kMouseTouchId) ev.touch_id = -2;
            ev.position = {e.tfinger.x * output.x, e.tfinger.y * output.y};
            mouse_.Feed(ev, out);
            break;
        case SDL_MOUSEMOTION:
            // A mouse event that SDL made from a touch is dropped, as the finger event already
            // reports it.
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            ev.type = InputEventType::kMouseMove;
            ev.position = {e.motion.x * sx, e.motion.y * sy};
            mouse_.Feed(ev, out);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            ev.type = e.type == SDL_MOUSEBUTTONDOWN ? InputEventType::kMouseDown : InputEventType::kMouseUp;
            ev.button = e.button.button;
            ev.position = {e.button.x * sx, e.button.y * sy};
            mouse_.Feed(ev, out);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Auto-repeat is dropped, so holding a key gives a single down event.
            if (e.key.repeat) break;
            ev.type = e.type == SDL_KEYDOWN ? InputEventType::kKeyDown : InputEventType::kKeyUp;
            ev.key = e.key.keysym.sym;
            out.push_back(ev);
            break;
        case SDL_TEXTINPUT:
            ev.type = InputEventType::kText;
            ev.text = e.text.text;
            out.push_back(ev);
            break;
        case SDL_TEXTEDITING:
            ev.type = InputEventType::kTextEditing;
            ev.text = e.edit.text;
            out.push_back(ev);
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) app.push_back(AppEvent::kPause);
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) app.push_back(AppEvent::kResume);
            break;
        case SDL_APP_WILLENTERBACKGROUND: app.push_back(AppEvent::kPause); break;
        case SDL_APP_DIDENTERFOREGROUND: app.push_back(AppEvent::kResume); break;
        case SDL_QUIT:
        case SDL_APP_TERMINATING: app.push_back(AppEvent::kQuit); break;
        default: break;
    }
}

}  // namespace engine
