// The close control of a result popup.
#include "app/result/result_popup_close.h"

#include "engine/scene/game_object.h"
#include "engine/ui/button.h"

namespace app {

engine::ScopedConnection ConnectCloseControl(ResultPopup& popup) {
    auto* button = popup.closeControl ? popup.closeControl->GetComponent<engine::Button>() : nullptr;
    if (!button) return {};
    return button->on_click.Connect([&popup] {
        if (popup.CanClose()) popup.Close();
    });
}

}  // namespace app
