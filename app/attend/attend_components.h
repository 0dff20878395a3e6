// The attendance scene's component types, by their template names.
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace app {

void RegisterAttendComponents(engine::ComponentRegistry& registry);

}  // namespace app
