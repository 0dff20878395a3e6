// The order of the scenes: logo, login, attendance, song selection, stage, result, and back.
#include "app/frame/scene_step.h"

namespace app {

using stage::SceneStep;

// Keeps the order of the scenes in plain switches without state. The names matter beyond logging,
// since UILoading passes them to the scene loader, so a changed string has to match the scene's
// name. Both stage steps lead to Result, and Result and StageBreak lead back to SelectMusic.
std::string SceneStepName(SceneStep step) {
    switch (step) {
    case SceneStep::None: return "None";
    case SceneStep::Logo: return "Logo";
    case SceneStep::Login: return "Login";
    case SceneStep::DailyCheck: return "DailyCheck";
    case SceneStep::SelectMusic: return "SelectMusic";
    case SceneStep::MainStage: return "MainStage";
    case SceneStep::Result: return "Result";
    case SceneStep::Loading: return "Loading";
    case SceneStep::StageBreak: return "StageBreak";
    case SceneStep::MainStage_2: return "MainStage_2";
    }
    // Reached by a value outside the cases above, such as one cast from an int; it is given as its
    // number.
    return std::to_string(static_cast<int>(step));
}

SceneStep NextSceneStepAfter(SceneStep current, SceneStep unchanged) {
    switch (current) {
    case SceneStep::Logo: return SceneStep::Login;
    case SceneStep::Login: return SceneStep::DailyCheck;
    case SceneStep::DailyCheck: return SceneStep::SelectMusic;
    case SceneStep::SelectMusic: return SceneStep::MainStage;
    case SceneStep::MainStage: return SceneStep::Result;
    case SceneStep::Result: return SceneStep::SelectMusic;
    case SceneStep::StageBreak: return SceneStep::SelectMusic;
    case SceneStep::MainStage_2: return SceneStep::Result;
    // These two have no successor, so Loading with Result as unchanged gives Result.
    case SceneStep::None:
    case SceneStep::Loading: break;
    }
    return unchanged;
}

// Decides multi-touch, the hand-over of the song bundle and the stage preparation, so a new stage
// step has to be added here.
bool IsStageStep(SceneStep step) { return step == SceneStep::MainStage || step == SceneStep::MainStage_2; }

}  // namespace app
