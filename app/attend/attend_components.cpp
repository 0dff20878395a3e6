/*
 * Ties the attendance controller, its board and the day items to their template names; a name
 * changed here must change in the templates too.
 */
#include "app/attend/attend_components.h"

#include "app/attend/daily_check.h"
#include "app/attend/daily_check_item.h"
#include "app/attend/monthly_check.h"
#include "engine/scene/component_registry.h"

namespace app {

void RegisterAttendComponents(engine::ComponentRegistry& registry) {
    registry.Register<DailyCheck>("DailyCheck");
    registry.Register<MonthlyCheck>("MonthlyCheck");
    registry.Register<DailyCheckItem>("DailyCheckItem");
}

}  // namespace app
