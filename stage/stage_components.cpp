// Registration of all stage component types.
#include "stage/stage_components.h"

namespace stage {

void RegisterStageComponents(engine::ComponentRegistry& registry) {
    RegisterPlayerComponents(registry);
    RegisterInputComponents(registry);
    RegisterNoteFieldComponents(registry);
    RegisterDisplayComponents(registry);
    RegisterManagerComponents(registry);
}

}  // namespace stage
