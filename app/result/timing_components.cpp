// Registration of the timing report's component types.
#include "app/result/timing_components.h"

#include "app/result/ui_timing_report.h"

namespace app {

void RegisterTimingReportComponents(engine::ComponentRegistry& registry) {
    registry.Register<UITimingReport>("UITimingReport");
}

}  // namespace app
