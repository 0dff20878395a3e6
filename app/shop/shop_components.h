// The shop's components, by the names its template uses.
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace app {

void RegisterShopComponents(engine::ComponentRegistry& registry);

}  // namespace app
