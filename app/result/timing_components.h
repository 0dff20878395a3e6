// Registration of the timing report's component types.
#pragma once

#include "engine/scene/component_registry.h"

namespace app {

void RegisterTimingReportComponents(engine::ComponentRegistry& registry);

}  // namespace app
