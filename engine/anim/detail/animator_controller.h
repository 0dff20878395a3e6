// The parsed form of an animator's controller (private to the animator).
#pragma once

#include <map>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/result.h"
#include "engine/core/vec.h"
#include "engine/scene/field.h"

namespace engine::detail {

// These plain structs hold a parsed controller: it owns its states by name, and they own their
// tracks and timed events. Transitions and `next` refer to states by name rather than by pointer,
// so copying or moving the whole structure leaves no dangling links.
enum class TrackProperty { kPosition, kRotation, kScale, kColor, kAlpha, kSprite, kActive };

using TrackValue = std::variant<Vec3, Color, float, std::string, bool>;

struct Keyframe {
    double time;
    // Holds the alternative that matches the track's property.
    TrackValue value;
};

struct Track {
    std::string target;
    TrackProperty property;
    // ParseController leaves this non-empty, with times that never decrease.
    std::vector<Keyframe> keys;
};

struct AnimEvent {
    double time;
    std::string method;
};

struct AnimState {
    double length = 1;
    bool loop = false;
    std::string next;
    std::vector<Track> tracks;
    // Sorted by time once parsed, with ties in written order.
    std::vector<AnimEvent> events;
};

struct Condition {
    std::string parameter;
    std::string op;  // "==", "!=", ">", "<"; empty for triggers
    Json value;
};

struct Transition {
    std::string from;  // "Any" for every state
    std::string to;
    std::vector<Condition> conditions;
};

struct AnimatorController {
    std::string default_state;
    std::map<std::string, int> ints;
    std::map<std::string, bool> bools;
    std::vector<std::string> triggers;
    std::map<std::string, AnimState> states;
    std::vector<Transition> transitions;
};

Result<AnimatorController> ParseController(const Json& json);

}  // namespace engine::detail
