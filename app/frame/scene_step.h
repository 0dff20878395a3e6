// The scene steps' names (each step's scene has its name) and the step that normally follows each.
#pragma once

#include <string>

#include "stage/stage_services.h"

namespace app {

// "Login", "MainStage_2", ...; "None" for None.
std::string SceneStepName(stage::SceneStep step);
// The step after `current`; `unchanged` for the steps the order has nothing for (Loading, None).
stage::SceneStep NextSceneStepAfter(stage::SceneStep current, stage::SceneStep unchanged);
bool IsStageStep(stage::SceneStep step);

}  // namespace app
