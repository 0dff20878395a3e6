// What input looks like at one sampling point (one fixed step, or one frame): the touches and
// their phases, keys and mouse buttons held, pressed and released since the previous sample, and text.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/core/vec.h"

namespace engine {

enum class TouchPhase { kBegan, kMoved, kStationary, kEnded, kCancelled };

struct Touch {
    int64_t id = 0;
    TouchPhase phase = TouchPhase::kBegan;
    Vec2 position;        // screen pixels, origin top-left, y down
    Vec2 delta;           // movement since the previous sample
    Vec2 start_position;
    double time = 0;      // game time of its latest event
    bool from_mouse = false;
    bool Active() const { return phase != TouchPhase::kEnded && phase != TouchPhase::kCancelled; }
};

// Keycodes the engine itself gives meaning to.
inline constexpr int kKeyEscape = 27;                        // SDLK_ESCAPE
inline constexpr int kKeyAndroidBack = (1 << 30) | 270;      // SDLK_AC_BACK
inline constexpr int kKeyBackspace = 8;                      // SDLK_BACKSPACE
inline constexpr int kKeyReturn = 13;                        // SDLK_RETURN
inline constexpr int kKeyKeypadEnter = (1 << 30) | 88;       // SDLK_KP_ENTER
inline constexpr int kKeyRight = (1 << 30) | 79;             // SDLK_RIGHT
inline constexpr int kKeyLeft = (1 << 30) | 80;              // SDLK_LEFT
inline constexpr int kKeyDown = (1 << 30) | 81;              // SDLK_DOWN
inline constexpr int kKeyUp = (1 << 30) | 82;                // SDLK_UP

struct InputState {
    std::vector<Touch> touches;  // touches that ended in this sample are still listed, as ended
    std::set<int> keys_held, keys_pressed, keys_released;
    std::set<int> buttons_held, buttons_pressed, buttons_released;
    Vec2 mouse_position;
    bool has_mouse = false;
    std::string text;         // text committed in this sample
    std::string composition;  // the IME composition in progress

    const Touch* FindTouch(int64_t id) const;
    bool KeyHeld(int key) const { return keys_held.count(key) > 0; }
    bool KeyPressed(int key) const { return keys_pressed.count(key) > 0; }
    bool KeyReleased(int key) const { return keys_released.count(key) > 0; }
    // The back key: Escape on desktops, the system back button on phones.
    bool BackPressed() const { return KeyPressed(kKeyEscape) || KeyPressed(kKeyAndroidBack); }
    int ActiveTouchCount() const;
};

}  // namespace engine
