// UITooltipEvent: a press held for `delayTime` seconds shows the string-table text of `Key` in the
// tooltip popup; a release or a drag out before that cancels it, and a release after it hides the tip.
// With a mouse, resting the pointer over it for the same time shows the tip too, and leaving hides it.
// Needs a box collider on its object, as every widget.
#pragma once

#include <string>

#include "app/widgets/long_press_timer.h"
#include "engine/scene/field.h"
#include "engine/ui/widget.h"

namespace app {

class UITooltipEvent : public engine::Widget {
public:
    std::string Key;
    float delayTime = 1;

    void OnPress(bool down, const engine::PointerEvent& e) override;
    bool OnDrag(const engine::PointerEvent& e) override;
    void OnDragOut(const engine::PointerEvent& e) override;
    void OnHover(bool over) override;
    void Update() override;
    void OnDisable() override;
    bool showing() const { return showing_; }

    static void DescribeFields(engine::FieldList<UITooltipEvent>& f) {
        f.Add("Key", &UITooltipEvent::Key);
        f.Add("delayTime", &UITooltipEvent::delayTime);
    }

private:
    void Arm(engine::Vec2 screen);
    void End();
    LongPressTimer timer_;
    bool showing_ = false;
};

}  // namespace app
