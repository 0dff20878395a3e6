// The base of the UI kit's widgets: something under a box collider that the event system sends
// pointer events to. A disabled widget (interactable false) gets none.
#pragma once

#include <cstdint>

#include "engine/core/liveness.h"
#include "engine/core/vec.h"
#include "engine/scene/component.h"

namespace engine {

class Camera;

struct PointerEvent {
    int64_t id = 0;           // touch id; kMouseTouchId for the mouse
    Vec2 screen;              // pixels, top left, y down
    Vec2 screen_delta;        // since the previous event of this pointer
    Vec3 world;               // the point in the world of the camera that hit
    Vec2 world_delta;         // the movement in that camera's world units (y up)
    const Camera* camera = nullptr;
};

class Widget : public Component {
public:
    bool interactable() const { return interactable_; }
    virtual void set_interactable(bool v) { interactable_ = v; }

    virtual void OnPress(bool /*down*/, const PointerEvent&) {}
    virtual void OnClick(const PointerEvent&) {}
    // A drag this widget does not take goes on to the scroll panel above it.
    virtual bool OnDrag(const PointerEvent&) { return false; }
    virtual void OnDragEnd(const PointerEvent&) {}
    virtual void OnDragOver(const PointerEvent&) {}
    virtual void OnDragOut(const PointerEvent&) {}
    virtual void OnHover(bool /*over*/) {}

    // Lets the event system notice that a widget it tracks has gone.
    engine::Liveness::Watcher token() const { return liveness_.watch(); }

private:
    bool interactable_ = true;
    engine::Liveness liveness_;
};

}  // namespace engine
