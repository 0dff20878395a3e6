// Registration of the component types of stage/manager/.
#include "stage/stage_components.h"

namespace stage {

void RegisterManagerComponents(engine::ComponentRegistry& /*registry*/) {}

}  // namespace stage
