// Registration of the component types of app/widgets/.
#include "app/widgets/widget_components.h"

#include "app/widgets/my_play_sound.h"
#include "app/widgets/shiny_fx.h"
#include "app/widgets/tab_button.h"
#include "app/widgets/ui_button_animation.h"
#include "app/widgets/ui_button_event.h"
#include "app/widgets/ui_ef_animation.h"
#include "app/widgets/ui_ef_animation_sprite.h"
#include "app/widgets/ui_goods_info.h"
#include "app/widgets/ui_label_outline.h"
#include "app/widgets/ui_label_sound_button.h"
#include "app/widgets/ui_next_button.h"
#include "app/widgets/ui_nickname_lv_info.h"
#include "app/widgets/ui_sound_button.h"
#include "app/widgets/ui_tab_group.h"
#include "app/widgets/ui_time_event.h"
#include "app/widgets/ui_tooltip_event.h"
#include "app/widgets/ui_tooltip_popup.h"

namespace app {

// Pairs each widget component type with a string name in the registry it is given, and keeps no
// state of its own. The compiler checks the type but not the string, so renaming a class leaves
// the registered name as it was until the literal is changed too. A new widget component needs its
// header included above and a line here.
void RegisterWidgetComponents(engine::ComponentRegistry& registry) {
    registry.Register<UILabel_OutLine>("UILabel_OutLine");
    registry.Register<UISoundButton>("UISoundButton");
    registry.Register<UILabelSoundButton>("UILabelSoundButton");
    registry.Register<TabButton>("TabButton");
    // The tabs it switches are TabButton components, so a template with a tab group relies on both
    // names.
    registry.Register<UITabGroup>("UITabGroup");
    registry.Register<UIButtonEvent>("UIButtonEvent");
    registry.Register<UIEFAnimation>("UIEFAnimation");
    registry.Register<UIEFAnimation_go>("UIEFAnimation_go");
    registry.Register<UIEFAnimation_Sprite>("UIEFAnimation_Sprite");
    registry.Register<UITooltipEvent>("UITooltipEvent");
    // UITooltipEvent shows its text through this component, and shows nothing in a scene without
    // one.
    registry.Register<UITooltipPopup>("UITooltipPopup");
    registry.Register<UIGoodsInfo>("UIGoodsInfo");
    registry.Register<UINickNameLvInfo>("UINickNameLvInfo");
    registry.Register<UITimeEvent>("UITimeEvent");
    registry.Register<UINextButton>("UINextButton");
    registry.Register<UIButtonAnimation>("UIButtonAnimation");
    registry.Register<MyPlaySound>("MyPlaySound");
    registry.Register<ShinyFX>("ShinyFX");
}

}  // namespace app
