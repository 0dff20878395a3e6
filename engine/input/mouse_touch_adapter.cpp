// The mouse-as-touch rule.
#include "engine/input/mouse_touch_adapter.h"

namespace engine {

// Copies each event to the output and, for a mouse drag that qualifies, appends a touch twin with
// the same time and position. The set of fingers down decides whether a drag may start; a flag
// then carries it through to its release.
void MouseTouchAdapter::Feed(const InputEvent& e, std::vector<InputEvent>& out) {
    out.push_back(e);
    auto as_touch = [&](InputEventType type) {
        InputEvent t = e;
        t.type = type;
        t.touch_id = kMouseTouchId;
        out.push_back(t);
    };
    switch (e.type) {
        case InputEventType::kTouchDown: fingers_.insert(e.touch_id); break;
        case InputEventType::kTouchUp:
        case InputEventType::kTouchCancel: fingers_.erase(e.touch_id); break;
        case InputEventType::kMouseDown:
            if (e.button == 1 && fingers_.empty() && !mouse_touch_) {
                mouse_touch_ = true;
                as_touch(InputEventType::kTouchDown);
            }
            break;
        case InputEventType::kMouseMove:
            if (mouse_touch_) as_touch(InputEventType::kTouchMove);
            break;
        case InputEventType::kMouseUp:
            // Fingers are not checked here, so a touch that was started gets its up even if a
            // finger landed meanwhile.
            if (e.button == 1 && mouse_touch_) {
                mouse_touch_ = false;
                as_touch(InputEventType::kTouchUp);
            }
            break;
        default: break;
    }
}

}  // namespace engine
