// Registration of the component types of stage/display/.
#include "stage/stage_components.h"

namespace stage {

void RegisterDisplayComponents(engine::ComponentRegistry& /*registry*/) {}

}  // namespace stage
