// Action lookups over the key sets of a snapshot.
#include "engine/input/key_map.h"

#include <SDL.h>

namespace engine {

// Resolves key names to keycodes when binding, so the queries merely look up an action's keys and
// test them against a snapshot's held, pressed or released set.
bool KeyMap::Bind(const std::string& key_name, const std::string& action) {
    const SDL_Keycode key = SDL_GetKeyFromName(key_name.c_str());
    if (key == SDLK_UNKNOWN) return false;
    Bind(key, action);
    return true;
}

bool KeyMap::Held(const InputState& s, const std::string& action) const {
    auto it = actions_.find(action);
    // An action nobody bound is simply not held.
    if (it == actions_.end()) return false;
    for (int k : it->second)
        if (s.KeyHeld(k)) return true;
    return false;
}

bool KeyMap::Pressed(const InputState& s, const std::string& action) const {
    auto it = actions_.find(action);
    if (it == actions_.end()) return false;
    // One key suffices: with Z and Space bound, pressing Space while Z is held reports a new
    // press.
    for (int k : it->second)
        if (s.KeyPressed(k)) return true;
    return false;
}

bool KeyMap::Released(const InputState& s, const std::string& action) const {
    auto it = actions_.find(action);
    if (it == actions_.end()) return false;
    for (int k : it->second)
        if (s.KeyReleased(k)) return true;
    return false;
}

}  // namespace engine
