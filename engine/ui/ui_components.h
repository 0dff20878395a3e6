// Registers the UI kit's components, and every engine component at once (scene, render, anim, UI),
// with a registry under their class names.
#pragma once

namespace engine {

class ComponentRegistry;
void RegisterUiComponents(ComponentRegistry& registry);
void RegisterEngineComponents(ComponentRegistry& registry);

}  // namespace engine
