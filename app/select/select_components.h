// Registration of the song ring's component types.
#pragma once

#include "engine/scene/component_registry.h"

namespace app {

void RegisterSelectComponents(engine::ComponentRegistry& registry);

}  // namespace app
