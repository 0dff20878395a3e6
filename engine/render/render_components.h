// Registers the render library's components (SpriteRenderer, FillImage, Label, ParticleSystem,
// FramePlayer, Panel) with a registry, under those names.
#pragma once

namespace engine {

class ComponentRegistry;
void RegisterRenderComponents(ComponentRegistry& registry);

}  // namespace engine
