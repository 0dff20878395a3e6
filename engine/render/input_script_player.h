// Plays an input script into the host's input as game time passes. Plain events go out as soon as
// nothing before them waits; a click is aimed when its time comes (at the object's place then, through
// the touches, so the UI's own event routing takes it); a wait holds everything after it until it
// holds, and the times after it count from that moment.
#pragma once

#include <functional>
#include <string>

#include "engine/core/result.h"
#include "engine/core/vec.h"
#include "engine/input/input_event.h"
#include "engine/input/input_script.h"

namespace engine {

class World;

// Where a tap on the object at `path` lands on screen; the error says why none can ("no such object",
// "the object is not active", "the object is not on screen ..."). Scripts and test harnesses aim by it.
Result<Vec2> ClickPointOf(World& world, const std::string& path);

class InputScriptPlayer {
public:
    // The touch a click presses (away from the ids scripts and fingers use).
    static constexpr int64_t kClickTouchId = 99;

    explicit InputScriptPlayer(InputScript script) : script_(std::move(script)) {}

    // `now` is the game time of the last frame, `frame` the length of one; `queue` takes the events.
    // An error names the script's line: an object that is not there, not active or not on screen.
    Status Step(World& world, double now, double frame, const std::function<void(const InputEvent&)>& queue);
    bool done() const { return next_ >= script_.lines.size(); }
    // "file.txt:4: wait-scene SelectMusic" while held at a wait; empty otherwise.
    std::string waiting() const;

private:
    InputScript script_;
    size_t next_ = 0;
    double base_ = 0;  // where the times of the lines to come count from
};

}  // namespace engine
