// Registers the app frame's component types with a component registry, for the LoadingScreen template.
#pragma once

#include "engine/scene/component_registry.h"

namespace app {

void RegisterFrameComponents(engine::ComponentRegistry& registry);

}  // namespace app
