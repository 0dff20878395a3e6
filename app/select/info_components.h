// Registration of the song screen's bottom panel components (UIBottomInfo, UILevelInfo).
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace app {

void RegisterSelectInfoComponents(engine::ComponentRegistry& registry);

}  // namespace app
