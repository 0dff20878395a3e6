// Registration of the component types of stage/player/.
#include "stage/player/new_kv_player_script.h"
#include "stage/stage_components.h"

namespace stage {

void RegisterPlayerComponents(engine::ComponentRegistry& registry) {
    registry.Register<NewKVPlayerScript>("NewKVPlayerScript");
}

}  // namespace stage
