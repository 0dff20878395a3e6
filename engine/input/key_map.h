// Keyboard keys bound to named actions (a desktop player's pads, a menu's shortcuts).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/input/input_state.h"

namespace engine {

class KeyMap {
public:
    void Bind(int key, const std::string& action) { actions_[action].push_back(key); }
    // Binds by SDL key name ("Z", "Space"); false when the name is unknown.
    bool Bind(const std::string& key_name, const std::string& action);
    void Clear() { actions_.clear(); }

    bool Held(const InputState& s, const std::string& action) const;
    bool Pressed(const InputState& s, const std::string& action) const;
    bool Released(const InputState& s, const std::string& action) const;

private:
    std::map<std::string, std::vector<int>> actions_;
};

}  // namespace engine
