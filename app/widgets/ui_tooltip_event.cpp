// The long press that opens a tooltip.
#include "app/widgets/ui_tooltip_event.h"

#include "app/widgets/ui_tooltip_popup.h"
#include "content/db_mgr.h"
#include "engine/input/input_state.h"

namespace app {

// A press and a mouse hover both go through Arm, which starts the one timer on real time; Update
// polls it and asks the popup to show. Release, drag out, hover end and disabling all meet in End,
// which stops the timer.
void UITooltipEvent::Arm(engine::Vec2 screen) {
    timer_.set_delay(delayTime);
    timer_.Press(clocks().real_time);
    UITooltipPopup::SetTouchPoint(screen);
}

void UITooltipEvent::End() {
    timer_.Cancel();
    // The popup is shared, so a wait that never opened it must not hide another widget's tooltip.
    if (!showing_) return;
    showing_ = false;
    if (auto* popup = UITooltipPopup::Ins()) popup->Hide();
}

void UITooltipEvent::OnPress(bool down, const engine::PointerEvent& e) {
    if (down)
        Arm(e.screen);
    else
        End();
}

bool UITooltipEvent::OnDrag(const engine::PointerEvent& e) {
    UITooltipPopup::SetTouchPoint(e.screen);
    return false;  // a scroll panel above still scrolls
}

void UITooltipEvent::OnDragOut(const engine::PointerEvent&) { End(); }

void UITooltipEvent::OnHover(bool over) {
    if (over)
        Arm(input().mouse_position);
    else
        End();
}

void UITooltipEvent::Update() {
    if (!timer_.Update(clocks().real_time)) return;
    // Stays false when no popup exists, leaving End nothing to hide.
    showing_ = UITooltipPopup::ShowTooltip(content::DBMgr::Ins().GetString(Key));
}

void UITooltipEvent::OnDisable() { End(); }

}  // namespace app
