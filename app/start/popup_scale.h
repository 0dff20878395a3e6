// The start popup's size on the screen's shape: at the aspect `baseSize` (wide phones) it is drawn
// at full size and narrower landscape screens shrink it (1 - 0.7 x the shortfall); screens of aspect
// 1.59 or less (tablets, portrait) draw it at 0.95. Checked when the popup starts and once a second.
#pragma once

#include <optional>

namespace app {

class PopupScale {
public:
    static constexpr float kNarrowAspect = 1.59f;
    static constexpr float kNarrowScale = 0.95f;

    float baseSize = 1.882353f;

    // The scale for this aspect, or nothing when the scale stays as it is (an aspect seen last time,
    // or one at or above baseSize).
    std::optional<float> Check(float aspect);
    // The once-a-second timing: true when the check is due at `now` (the first call always is); each
    // due check sets the next one a second later.
    bool Due(double now);

private:
    float oldAspect_ = 0;
    std::optional<double> checkTime_;
};

}  // namespace app
