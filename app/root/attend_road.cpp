// The attendance scene's registration.
#include "app/root/attend_road.h"

#include "app/attend/daily_check.h"
#include "app/program/game_stage_services.h"
#include "engine/render/host.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"

namespace app {

// Registers the attendance scene and points DailyCheck's static instantiate hook at the stage
// services. A missing library or template returns an error before either is touched. The hook
// keeps a raw pointer to the services, so it must be cleared before they are destroyed.
engine::Status RegisterDailyCheckScene(GameStageServices& services, engine::Host& host) {
    const engine::TemplateLibrary* library = services.Templates("monthly_bonus");
    const engine::Template* scene = library ? library->Find("DailyCheck") : nullptr;
    if (!scene) return engine::Error{"the attendance screen (template DailyCheck of bundle \"monthly_bonus\") did not load"};
    host.world().scene_manager().Register("DailyCheck", *scene);
    GameStageServices* s = &services;
    DailyCheck::instantiate = [s](const std::string& bundle, const std::string& asset, engine::GameObject* parent) {
        return s->Instantiate(bundle, asset, parent);
    };
    return {};
}

// This empties just the hook; the scene stays registered with the scene manager.
void ClearDailyCheckScene() { DailyCheck::instantiate = nullptr; }

}  // namespace app
