// Registers the component types of the result sequence's popups and grade effects, for their templates.
#pragma once

#include "engine/scene/component_registry.h"

namespace app {

void RegisterResultPopupComponents(engine::ComponentRegistry& registry);

}  // namespace app
