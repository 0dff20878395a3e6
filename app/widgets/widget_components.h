// Registers the game's own widgets' component types with a component registry, for their templates.
#pragma once

#include "engine/scene/component_registry.h"

namespace app {

void RegisterWidgetComponents(engine::ComponentRegistry& registry);

}  // namespace app
