// Registration of the component types of content/patch/.
#include "content/patch/patch_components.h"

#include "content/patch/patch_popup.h"
#include "content/patch/patch_system.h"

namespace content {

void RegisterPatchComponents(engine::ComponentRegistry& registry) {
    registry.Register<PatchSystem>("PatchSystem");
    registry.Register<PatchPopup>("PatchPopup");
}

}  // namespace content
