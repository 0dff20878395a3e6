// Registers the song screen's controller with the component registry.
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace app {

void RegisterMusicSelectComponents(engine::ComponentRegistry& registry);

}  // namespace app
