// Registers the online managers' component types, so the app can build its persistent managers object
// from a template (WebManager's goWaitingPopup is an object field).
#pragma once

#include "engine/scene/component_registry.h"

namespace online {

void RegisterOnlineComponents(engine::ComponentRegistry& registry);

}  // namespace online
