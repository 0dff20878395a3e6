// Registration of the component types of stage/display/.
#include "stage/display/event_comber_number.h"
#include "stage/display/image_number_script.h"
#include "stage/display/new_kv_combo_number_script.h"
#include "stage/display/new_kv_combo_text_script.h"
#include "stage/display/new_kv_explosion.h"
#include "stage/display/new_kv_judge_text_script.h"
#include "stage/display/new_kv_key_arrow.h"
#include "stage/display/number_script.h"
#include "stage/display/tap_effect.h"
#include "stage/display/ui_stage_break.h"
#include "stage/stage_components.h"

namespace stage {

// Each class is registered under a string spelled exactly like its name, yet the two are
// independent: renaming a class leaves its key as it was, so whatever looks a component up by key
// depends on the literal here. A new display type needs its own line and include in this
// function's file; DisplayRefs and JudgementReader are plain static helpers, not components, so
// they have none.
void RegisterDisplayComponents(engine::ComponentRegistry& registry) {
    registry.Register<NewKVJudgeTextScript>("NewKVJudgeTextScript");
    registry.Register<NewKVComboTextScript>("NewKVComboTextScript");
    registry.Register<EventComberNumber>("EventComberNumber");
    registry.Register<ImageNumberScript>("ImageNumberScript");
    registry.Register<NewKVComboNumberScript>("NewKVComboNumberScript");
    registry.Register<NewKVExplosion>("NewKVExplosion");
    registry.Register<NewKVKeyArrow>("NewKVKeyArrow");
    registry.Register<NumberScript>("NumberScript");
    registry.Register<TapEffect>("TapEffect");
    registry.Register<UIStageBreak>("UIStageBreak");
}

}  // namespace stage
