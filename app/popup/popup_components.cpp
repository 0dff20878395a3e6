// Registration of the component types of app/popup/.
#include "app/popup/popup_components.h"

#include "app/popup/bgi_catch_script.h"
#include "app/popup/error_popup.h"
#include "app/popup/ui_base_popup.h"
#include "app/popup/ui_choice_popup.h"
#include "app/popup/ui_exit_popup.h"
#include "app/popup/ui_unlock_music_popup.h"
#include "app/popup/ui_notice_popup.h"
#include "app/popup/ui_reward_popup.h"
#include "app/popup/ui_reward_info.h"
#include "app/popup/ui_string_label.h"
#include "app/popup/ui_waiting_popup.h"

namespace app {

// Each call pairs a type with a string spelled like its class name. A component type added to this
// directory needs its own call here as well, and a renamed class needs its string checked against
// the templates that name it.
void RegisterPopupComponents(engine::ComponentRegistry& registry) {
    registry.Register<UIBasePopup>("UIBasePopup");
    registry.Register<ErrorPopup>("ErrorPopup");
    registry.Register<UIExitPopup>("UIExitPopup");
    registry.Register<UIChoicePopup>("UIChoicePopup");
    // UIRewardPopup::Hide looks this type up on its UnlockPopupBG object and only switches the
    // object off when the component is absent.
    registry.Register<UIUnlockMusicPopup>("UIUnlockMusicPopup");
    registry.Register<UIWaitingPopup>("UIWaitingPopup");
    registry.Register<UIStringLabel>("UIStringLabel");
    registry.Register<UINoticePopup>("UINoticePopup");
    registry.Register<UIRewardPopup>("UIRewardPopup");
    registry.Register<BGICatchScript>("BGICatchScript");
    registry.Register<UIRewardInfo>("UIRewardInfo");
}

}  // namespace app
