// Keyboard keys bound to pads, for playing on a desktop: a pad is down while any of its keys is held.
// The defaults put the left (or only) panel on Z Q S E C — down-left, up-left, centre, up-right,
// down-right — and the right panel on the keypad's 1 7 5 9 3, which sit the same way under the hand.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/input/input_state.h"
#include "engine/scene/field.h"

namespace stage {

class PadKeyBindings {
public:
    static constexpr int kMaxPads = 10;

    // One panel (5 pads): each lane on its letter key and on its keypad key. Two panels (10 pads): pads
    // 0-4 on the letters, pads 5-9 on the keypad.
    static PadKeyBindings Defaults(int padCount);

    // Reads a settings object {"0": "Z", "1": ["Q", "Keypad 7"], ..., "9": "Keypad 3"} of SDL key names.
    // Each pad it names gets exactly the listed keys (an empty list or "" leaves it unbound); pads it
    // does not name are left to the defaults (see Over). A bad entry is skipped and reported in `errors`
    // as "<place>: \"<entry>\": <what>", so one typo costs only its own pad.
    static PadKeyBindings FromJson(const engine::Json& json, const std::string& place, std::vector<std::string>& errors);

    // These bindings with every pad that `over` names taken from `over`.
    PadKeyBindings Over(const PadKeyBindings& over) const;

    void Set(int pad, std::vector<int> keys);
    bool Names(int pad) const { return InRange(pad) && named_[static_cast<size_t>(pad)]; }
    // The keycodes of a pad (empty outside 0-9).
    const std::vector<int>& Keys(int pad) const;
    // The first key of a pad, or 0 when it has none.
    int FirstKey(int pad) const;
    bool Held(const engine::InputState& input, int pad) const;

private:
    static bool InRange(int pad) { return pad >= 0 && pad < kMaxPads; }
    std::array<std::vector<int>, kMaxPads> keys_{};
    std::array<bool, kMaxPads> named_{};
};

}  // namespace stage
