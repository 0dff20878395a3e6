// Registration of the component types of stage/player/.
#include "stage/stage_components.h"

namespace stage {

void RegisterPlayerComponents(engine::ComponentRegistry& /*registry*/) {}

}  // namespace stage
