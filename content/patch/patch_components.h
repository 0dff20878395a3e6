// The patcher's component types, for templates ("PatchSystem", "PatchPopup").
#pragma once

#include "engine/scene/component_registry.h"

namespace content {

void RegisterPatchComponents(engine::ComponentRegistry& registry);

}  // namespace content
