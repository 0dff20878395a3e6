// The song screen's controller as a component type.
#include "app/select/music_select_components.h"

#include "app/select/music_select.h"
#include "engine/scene/component_registry.h"

namespace app {

void RegisterMusicSelectComponents(engine::ComponentRegistry& registry) { registry.Register<MusicSelect>("MusicSelect"); }

}  // namespace app
