// Registration of the start popup's component types.
#pragma once

#include "engine/scene/component_registry.h"

namespace app {

void RegisterStartComponents(engine::ComponentRegistry& registry);

}  // namespace app
