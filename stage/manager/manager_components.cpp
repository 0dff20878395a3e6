// Registration of the component types of stage/manager/.
#include "stage/manager/new_kv_main_stage_game_mgr.h"
#include "stage/manager/stage_string_label.h"
#include "stage/manager/ui_option.h"
#include "stage/manager/ui_popup_event.h"
#include "stage/new_kv_gauge_mgr.h"
#include "stage/new_kv_judgement_mgr.h"
#include "stage/stage_components.h"

namespace stage {

void RegisterManagerComponents(engine::ComponentRegistry& registry) {
    registry.Register<NewKVMainStageGameMgr>("NewKVMainStageGameMgr");
    registry.Register<UIOption>("UIOption");
    registry.Register<Common::UIPopupEvent>("UIPopupEvent");
    registry.Register<StageStringLabel>("StageStringLabel");
    // The gauge and the dispatch have no fields of their own in templates: the manager hands them
    // the scene's widgets and the driver.
    if (!registry.Find("NewKVGaugeMgr")) registry.Register<NewKVGaugeMgr>("NewKVGaugeMgr");
    if (!registry.Find("NewKVJudgementMgr")) registry.Register<NewKVJudgementMgr>("NewKVJudgementMgr");
}

}  // namespace stage
