// The speed buttons of the start popup: steps of -100, -10, +1, +10, +100 on the play setting's
// speed, which limits it to 300-999, and its text with thousands separators.
#pragma once

#include <string>

#include "chart/play_setting.h"

namespace app {

class SpeedStep {
public:
    // Changes the speed by `delta` through the setter (so it stays in range and is stored); returns
    // the text to show.
    static std::string Change(Data::PlaySetting& setting, int delta);
    // "###,##0".
    static std::string Text(int speed);
};

}  // namespace app
