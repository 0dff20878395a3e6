// Registration of the component types of stage/input/.
#include "stage/input/auto_player.h"
#include "stage/input/new_kv_key_input_script.h"
#include "stage/input/new_touch_button.h"
#include "stage/input/realtime_key_injector.h"
#include "stage/input/scripted_key_player.h"
#include "stage/input/touch_input_mgr.h"
#include "stage/stage_components.h"

namespace stage {

// Each line ties a type to a name spelled like its class; the name is a separate literal, so
// renaming a class leaves it unchanged. Plain values such as InputPad are not components and have
// no entry.
void RegisterInputComponents(engine::ComponentRegistry& registry) {
    registry.Register<TouchInputMgr>("TouchInputMgr");
    registry.Register<NewTouchButton>("NewTouchButton");
    registry.Register<NewKVKeyInputScript>("NewKVKeyInputScript");
    registry.Register<AutoPlayer>("AutoPlayer");
    registry.Register<RealtimeKeyInjector>("RealtimeKeyInjector");
    registry.Register<ScriptedKeyPlayer>("ScriptedKeyPlayer");
}

}  // namespace stage
