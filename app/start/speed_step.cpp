/*
 * Steps the play speed and formats it for the label.
 */
#include "app/start/speed_step.h"

#include "engine/text/number_format.h"

namespace app {

std::string SpeedStep::Change(Data::PlaySetting& setting, int delta) {
    setting.set_Speed(setting.Speed() + delta);
    // Read back because the setter limits it: 990 + 100 shows 999.
    return Text(setting.Speed());
}

std::string SpeedStep::Text(int speed) { return engine::FormatNumber(speed, "###,##0"); }

}  // namespace app
