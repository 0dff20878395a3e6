// Registration of the component types of stage/notefield/: the note field, its lines and arrows, the
// base arrow rows, the pressed images and the hit explosions.
#include "stage/notefield/new_explosion.h"
#include "stage/notefield/new_key_arrow.h"
#include "stage/notefield/new_kv_base_arrow_mgr.h"
#include "stage/notefield/new_kv_base_script.h"
#include "stage/notefield/new_kv_line_script.h"
#include "stage/notefield/new_kv_long_splite_script.h"
#include "stage/notefield/new_kv_note_script.h"
#include "stage/notefield/new_kv_splite_script.h"
#include "stage/stage_components.h"

namespace stage {

void RegisterNoteFieldComponents(engine::ComponentRegistry& registry) {
    registry.Register<NewKVNoteScript>("NewKVNoteScript");
    registry.Register<NewKVLineScript>("NewKVLineScript");
    registry.Register<NewKVSpliteScript>("NewKVSpliteScript");
    registry.Register<NewKVLongSpliteScript>("NewKVLongSpliteScript");
    registry.Register<NewKVBaseArrowMgr>("NewKVBaseArrowMgr");
    registry.Register<NewKVBaseScript>("NewKVBaseScript");
    registry.Register<NewKeyArrow>("NewKeyArrow");
    registry.Register<NewExplosion>("NewExplosion");
}

}  // namespace stage
