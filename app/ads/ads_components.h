// The reward-ad components for the templates.
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace app {

void RegisterAdsComponents(engine::ComponentRegistry& registry);

}  // namespace app
