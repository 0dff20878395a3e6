// Timed self-hiding.
#include "app/widgets/ui_time_event.h"

#include "engine/scene/game_object.h"

namespace app {

// Drops a pending wait before starting a new one, and emits onClose before hiding.
void UITimeEvent::OnEnable() {
    wait_.Cancel();
    wait_ = Invoke(Delay, [this] {
        onClose.Emit();
        gameObject().SetActive(false);
    });
}

}  // namespace app
