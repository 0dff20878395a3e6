// Registers the common popups' component types with a component registry, for their templates.
#pragma once

#include "engine/scene/component_registry.h"

namespace app {

void RegisterPopupComponents(engine::ComponentRegistry& registry);

}  // namespace app
