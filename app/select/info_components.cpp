/*
 * Ties the two bottom panel component types to the name strings under which the component registry
 * knows them.
 */
#include "app/select/info_components.h"

#include "app/select/ui_bottom_info.h"
#include "app/select/ui_level_info.h"
#include "engine/scene/component_registry.h"

namespace app {

void RegisterSelectInfoComponents(engine::ComponentRegistry& registry) {
    registry.Register<UIBottomInfo>("UIBottomInfo");
    registry.Register<UILevelInfo>("UILevelInfo");
}

}  // namespace app
