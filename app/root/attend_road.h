// The attendance scene over the client's parts: scene "DailyCheck" from template DailyCheck of bundle
// "monthly_bonus", its board and the shared reward popup made through the stage's services.
#pragma once

#include "engine/core/result.h"

namespace engine {
class Host;
}

namespace app {

class GameStageServices;

// `services` must outlive the scene; ClearDailyCheckScene undoes the hooks.
engine::Status RegisterDailyCheckScene(GameStageServices& services, engine::Host& host);
void ClearDailyCheckScene();

}  // namespace app
