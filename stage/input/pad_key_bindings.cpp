// The default key layout and the reader of the bindings in the settings file.
#include "stage/input/pad_key_bindings.h"

#include <SDL.h>

namespace stage {
namespace {

// Lanes 0-4: down-left, up-left, centre, up-right, down-right.
constexpr std::array<int, 5> kLetters = {SDLK_z, SDLK_q, SDLK_s, SDLK_e, SDLK_c};
// Runs parallel to kLetters: the same index is the same lane in both.
constexpr std::array<int, 5> kKeypad = {SDLK_KP_1, SDLK_KP_7, SDLK_KP_5, SDLK_KP_9, SDLK_KP_3};

// Two digits at most, so the sum cannot overflow: "07" gives 7, while "12" gives 12 and fails the
// limit. `pad` may have been changed even when the result is false.
bool ParsePad(const std::string& text, int& pad) {
    if (text.empty() || text.size() > 2) return false;
    pad = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        pad = pad * 10 + (c - '0');
    }
    return pad < PadKeyBindings::kMaxPads;
}

}  // namespace

PadKeyBindings PadKeyBindings::Defaults(int padCount) {
    PadKeyBindings b;
    for (int lane = 0; lane < 5; ++lane) {
        // With two panels the S key drives pad 2 and keypad 5 drives pad 7; with one panel both
        // drive pad 2.
        if (padCount > 5) {
            b.Set(lane, {kLetters[lane]});
            b.Set(lane + 5, {kKeypad[lane]});
        } else {
            b.Set(lane, {kLetters[lane], kKeypad[lane]});
        }
    }
    return b;
}

PadKeyBindings PadKeyBindings::FromJson(const engine::Json& json, const std::string& place,
                                        std::vector<std::string>& errors) {
    PadKeyBindings b;
    if (!json.is_object()) {
        errors.push_back(place + ": expected an object of pad numbers to key names");
        return b;
    }
    for (auto it = json.begin(); it != json.end(); ++it) {
        const std::string at = place + ": \"" + it.key() + "\": ";
        int pad = 0;
        if (!ParsePad(it.key(), pad)) {
            errors.push_back(at + "not a pad number 0-9");
            continue;
        }
        std::vector<std::string> names;
        if (it->is_string()) {
            if (!it->get<std::string>().empty()) names.push_back(it->get<std::string>());
        } else if (it->is_array()) {
            bool ok = true;
            for (const auto& e : *it) {
                if (!e.is_string()) ok = false;
                else names.push_back(e.get<std::string>());
            }
            if (!ok) {
                errors.push_back(at + "expected a key name or a list of key names");
                continue;
            }
        } else {
            errors.push_back(at + "expected a key name or a list of key names");
            continue;
        }
        std::vector<int> keys;
        bool ok = true;
        for (const auto& name : names) {
            const SDL_Keycode key = SDL_GetKeyFromName(name.c_str());
            if (key == SDLK_UNKNOWN) {
                errors.push_back(at + "unknown key name \"" + name + "\"");
                ok = false;
                break;
            }
            keys.push_back(static_cast<int>(key));
        }
        // One unknown name rejects the whole entry, including its valid keys. The pad then stays
        // unnamed, so Over keeps the default for it. If "7" and "07" both appear, the one read
        // later replaces the other.
        if (ok) b.Set(pad, std::move(keys));
    }
    return b;
}

// Decides by Names and not by whether there are keys, so a pad named with an empty list really
// loses its default keys.
PadKeyBindings PadKeyBindings::Over(const PadKeyBindings& over) const {
    PadKeyBindings b = *this;
    for (int pad = 0; pad < kMaxPads; ++pad)
        if (over.Names(pad)) b.Set(pad, over.Keys(pad));
    return b;
}

// Replaces the pad's keys instead of adding to them, and marks the pad as named even when the list
// is empty.
void PadKeyBindings::Set(int pad, std::vector<int> keys) {
    if (!InRange(pad)) return;
    keys_[static_cast<size_t>(pad)] = std::move(keys);
    named_[static_cast<size_t>(pad)] = true;
}

const std::vector<int>& PadKeyBindings::Keys(int pad) const {
    // Static, so the reference returned for a pad out of range stays valid after the call.
    static const std::vector<int> none;
    return InRange(pad) ? keys_[static_cast<size_t>(pad)] : none;
}

int PadKeyBindings::FirstKey(int pad) const {
    const auto& k = Keys(pad);
    // 0 equals SDLK_UNKNOWN, so it cannot be mistaken for a real key.
    return k.empty() ? 0 : k.front();
}

bool PadKeyBindings::Held(const engine::InputState& input, int pad) const {
    for (int key : Keys(pad))
        if (input.KeyHeld(key)) return true;
    return false;
}

}  // namespace stage
