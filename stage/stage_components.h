// Registers every stage component type with a component registry, so that the stage scene, the pad
// layouts, the pause popup and the option display can be built from templates.
#pragma once

#include "engine/scene/component_registry.h"

namespace stage {

void RegisterStageComponents(engine::ComponentRegistry& registry);

// One per folder, each in its folder's registration file.
void RegisterPlayerComponents(engine::ComponentRegistry& registry);    // player/
void RegisterInputComponents(engine::ComponentRegistry& registry);     // input/
void RegisterNoteFieldComponents(engine::ComponentRegistry& registry); // notefield/
void RegisterDisplayComponents(engine::ComponentRegistry& registry);   // display/
void RegisterManagerComponents(engine::ComponentRegistry& registry);   // manager/

}  // namespace stage
