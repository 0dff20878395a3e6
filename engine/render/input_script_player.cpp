// Input script playback.
#include "engine/render/input_script_player.h"

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/screen_point.h"
#include "engine/scene/world.h"

namespace engine {

// Plays a parsed script by walking a cursor over its lines, turning script times into game times
// and passing the events to the caller's queue. Each step handles as many lines as it can and
// stops at a click whose frame has not come or a wait that does not hold yet; the next step
// resumes at that same line. Clicks find their target through the world and become a touch pressed
// and released one frame apart. A satisfied wait moves the base from which later times count.
Result<Vec2> ClickPointOf(World& world, const std::string& path) {
    GameObject* object = world.FindByPath(path);
    if (!object) return Error{"no such object"};
    if (!object->activeInHierarchy()) return Error{"the object is not active"};
    const auto point = ScreenPointOf(*object);
    if (!point) return Error{"the object is not on screen (no active camera shows it)"};
    return point->screen;
}

// Empty also while a click is held for its time, since only the two wait kinds are reported.
std::string InputScriptPlayer::waiting() const {
    if (done()) return "";
    const InputScriptLine& line = script_.lines[next_];
    if (line.kind == InputScriptLine::Kind::kWaitScene) return script_.Where(line) + "wait-scene " + line.target;
    if (line.kind == InputScriptLine::Kind::kWaitActive) return script_.Where(line) + "wait-active " + line.target;
    return "";
}

// Success means either held or finished, which done() tells apart. After an error the cursor stays
// on the failing line.
Status InputScriptPlayer::Step(World& world, double now, double frame,
                               const std::function<void(const InputEvent&)>& queue) {
    using Kind = InputScriptLine::Kind;
    while (next_ < script_.lines.size()) {
        const InputScriptLine& line = script_.lines[next_];
        const double at = base_ + line.time;
        // A press and its release a frame later: a key, or a touch on an object.
        auto pressAndRelease = [&](InputEvent e, InputEventType release) {
            // With a frame of 0.02, a press at 2.0 is released at 2.02.
            e.time = at;
            queue(e);
            e.type = release;
            e.time = at + frame;
            queue(e);
        };
        switch (line.kind) {
            case Kind::kEvent: {
                InputEvent e = line.event;
                e.time = at;
                queue(e);
                break;
            }
            case Kind::kKeyPress:
                pressAndRelease(line.event, InputEventType::kKeyUp);
                break;
            // With now 1.0 and a frame of 0.02, a click at 1.03 is held, then goes out in the step
            // where now is 1.02. The small tolerance keeps rounding from delaying a click that
            // falls exactly on the limit.
            case Kind::kClick: {
                // Aimed at the frame it lands in, from what the last frame left.
                if (at > now + frame + 1e-9) return {};
                const auto point = ClickPointOf(world, line.target);
                if (!point) return Error{script_.Where(line) + "click " + line.target + ": " + point.error().message};
                InputEvent e;
                e.type = InputEventType::kTouchDown;
                e.touch_id = kClickTouchId;
                e.position = *point;
                pressAndRelease(e, InputEventType::kTouchUp);
                break;
            }
            case Kind::kWaitScene: {
                const Scene* scene = world.scene_manager().current();
                if (!scene || scene->name() != line.target) return {};
                // A wait met at 12.4 makes a following line with time 0.5 play at 12.9.
                base_ = now;
                break;
            }
            case Kind::kWaitActive: {
                const GameObject* object = world.FindByPath(line.target);
                // An object that does not exist yet keeps the wait going, whereas a click on one
                // is an error.
                if (!object || !object->activeInHierarchy()) return {};
                base_ = now;
                break;
            }
        }
        // Held lines return before this, so they are tried again.
        ++next_;
    }
    return {};
}

}  // namespace engine
