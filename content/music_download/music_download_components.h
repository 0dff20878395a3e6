// The music downloads' component types, for templates ("UIMusicDownloadPopup", "UITotalMusicDownloadPopup").
#pragma once

#include "engine/scene/component_registry.h"

namespace content {

void RegisterMusicDownloadComponents(engine::ComponentRegistry& registry);

}  // namespace content
