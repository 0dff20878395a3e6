/*
 * Puts the start popup's component types into the registry, each under its class name as a string.
 */
#include "app/start/start_components.h"

#include "app/start/ui_level_select.h"
#include "app/start/ui_level_select_item.h"
#include "app/start/ui_play_option.h"
#include "app/start/ui_start_popup.h"

namespace app {

void RegisterStartComponents(engine::ComponentRegistry& registry) {
    registry.Register<UIStartPopup>("UIStartPopup");
    registry.Register<UIPlayOption>("UIPlayOption");
    registry.Register<UILevelSelect>("UILevelSelect");
    registry.Register<UILevelSelectItem>("UILevelSelectItem");
}

}  // namespace app
