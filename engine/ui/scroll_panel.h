// A view onto a larger content object that drags move along one axis (vertical by default), kept
// within the content's extent. The panel's box collider is the view; put a clipping Panel of the same
// size on it so content outside stays hidden. Widgets inside pass their drags on to it.
// Content is laid out from the view's top (vertical) or left (horizontal) edge at position 0.
#pragma once

#include "engine/core/signal.h"
#include "engine/scene/field.h"
#include "engine/ui/widget.h"

namespace engine {

class ScrollPanel : public Widget {
public:
    GameObject* content = nullptr;
    bool vertical = true;
    float view_length = 0;     // the view along the axis, in local units
    float content_length = 0;  // the content along the axis
    Signal<float> on_scroll;

    // 0 at the start, 1 at the end of the content.
    float position() const;
    void set_position(float normalized);
    void ResetPosition() { set_position(0); }
    float offset() const { return offset_; }

    void Start() override { Apply(); }
    bool OnDrag(const PointerEvent& e) override;

    static void DescribeFields(FieldList<ScrollPanel>& f) {
        f.Add("content", &ScrollPanel::content);
        f.Add("vertical", &ScrollPanel::vertical);
        f.Add("view_length", &ScrollPanel::view_length);
        f.Add("content_length", &ScrollPanel::content_length);
        f.Method("ResetPosition", &ScrollPanel::ResetPosition);
    }

private:
    float Range() const { return content_length > view_length ? content_length - view_length : 0; }
    void Apply();
    float offset_ = 0;
};

}  // namespace engine
