// The quest screen's components, by the names its template uses.
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace app {

void RegisterQuestComponents(engine::ComponentRegistry& registry);

}  // namespace app
