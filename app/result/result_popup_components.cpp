// Registration of the result popups' component types.
#include "app/result/result_popup_components.h"

#include "app/result/result_reward_popup.h"
#include "app/result/ui_best_score_popup.h"
#include "app/result/ui_grade_animation_ef.h"
#include "app/result/ui_level_up_popup.h"
#include "app/result/ui_sss_reward_popup.h"

namespace app {

// Ties each popup and effect class of the result sequence to a string name in the caller's
// registry. Templates refer to components by these strings, so a class can be renamed in code as
// long as its string stays the same.
void RegisterResultPopupComponents(engine::ComponentRegistry& registry) {
    registry.Register<UIBestScorePopup>("UIBestScorePopup");
    registry.Register<UISSSRewardPopup>("UISSSRewardPopup");
    registry.Register<ResultRewardPopup>("ResultRewardPopup");
    registry.Register<UILevelUPPopup>("UILevelUPPopup");
    registry.Register<UIGradeAnimationEF>("UIGradeAnimationEF");
}

}  // namespace app
