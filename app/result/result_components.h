// The result scene's components, by the names its templates use.
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace app {

void RegisterResultComponents(engine::ComponentRegistry& registry);

}  // namespace app
