// Registration of the component types of stage/notefield/.
#include "stage/stage_components.h"

namespace stage {

void RegisterNoteFieldComponents(engine::ComponentRegistry& /*registry*/) {}

}  // namespace stage
