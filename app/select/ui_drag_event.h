// UIDragEvent: turns the single touch (or the mouse, which the input layer gives as a touch) into drag
// start, drag and drag end with deltas in screen pixels. A press arms it only over the drag surface
// seen from the scene camera and not over the UI (a camera in front that hits anything there takes the
// press), and never while the waiting popup or the loading screen is shown. The drag starts once the
// touch has moved more than 3 pixels along the kind's axis, so a press that moves less stays a tap for
// the buttons under it. A cancelled touch is not a release.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/signal.h"
#include "engine/core/vec.h"
#include "engine/scene/component.h"
#include "engine/scene/field.h"

namespace app {

class UIDragEvent final : public engine::Component {
public:
    enum class TYPE { Horizontal = 0, Vertical = 1, Both = 2 };
    static constexpr float kStartPixels = 3;
    static constexpr float kStartSquaredBoth = 6;

    TYPE type = TYPE::Horizontal;
    engine::GameObject* sceneCamera = nullptr;  // the camera the drag surface is seen from
    engine::GameObject* surface = nullptr;      // the drag surface (its BoxCollider); default this object

    engine::Signal<> onDragStart;
    engine::Signal<engine::Vec2> onDrag, onDragEnd;

    bool IsArmed() const { return touch_.has_value(); }
    bool IsDragging() const { return dragging_; }
    // A drag started since the last press began (cleared by the next press).
    bool DraggedThisPress() const { return draggedThisPress_; }

    // Whether a press at `screen` arms the drag.
    bool PressArms(engine::Vec2 screen) const;

    void Update() override;
    void OnDisable() override;

    static void DescribeFields(engine::FieldList<UIDragEvent>& f);

private:
    std::string TypeName() const;
    engine::Status SetTypeName(const std::string& name);
    engine::Vec2 Axis(engine::Vec2 delta) const;
    bool PastThreshold(engine::Vec2 delta) const;

    std::optional<int64_t> touch_;
    engine::Vec2 previous_;
    bool dragging_ = false;
    bool draggedThisPress_ = false;
};

}  // namespace app
