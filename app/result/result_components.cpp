/*
 * Enters four result-scene components in the registry it is given, each under its class name;
 * renaming a string here breaks the templates that refer to it.
 */
#include "app/result/result_components.h"

#include "app/result/game_result_main.h"
#include "app/result/ui_next_button.h"
#include "app/result/ui_result_info.h"
#include "app/result/ui_song_info.h"
#include "engine/scene/component_registry.h"

namespace app {

void RegisterResultComponents(engine::ComponentRegistry& registry) {
    registry.Register<GameResultMain>("GameResultMain");
    registry.Register<UIResultInfo>("UIResultInfo");
    registry.Register<UISongInfo>("UISongInfo");
    registry.Register<UINextButton>("UINextButton");
}

}  // namespace app
