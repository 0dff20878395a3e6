// Registration of the component types of stage/input/.
#include "stage/stage_components.h"

namespace stage {

void RegisterInputComponents(engine::ComponentRegistry& /*registry*/) {}

}  // namespace stage
