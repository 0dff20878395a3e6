// Registration of the render components.
#include "engine/render/render_components.h"

#include "engine/render/fill_image.h"
#include "engine/render/frame_player.h"
#include "engine/render/label.h"
#include "engine/render/panel.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/component_registry.h"

namespace engine {

// Hands each component type to the registry with a string name equal to its class name. The string
// is given separately, so renaming a class does not change the name it is registered under.
void RegisterRenderComponents(ComponentRegistry& r) {
    r.Register<SpriteRenderer>("SpriteRenderer");
    r.Register<FillImage>("FillImage");
    r.Register<Label>("Label");
    r.Register<ParticleSystem>("ParticleSystem");
    r.Register<FramePlayer>("FramePlayer");
    r.Register<Panel>("Panel");
}

}  // namespace engine
