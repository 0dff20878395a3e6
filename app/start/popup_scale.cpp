/*
 * Turns the screen's aspect into a popup scale and paces the checks.
 */
#include "app/start/popup_scale.h"

namespace app {

std::optional<float> PopupScale::Check(float aspect) {
    if (aspect <= kNarrowAspect) return kNarrowScale;
    if (aspect == oldAspect_) return std::nullopt;
    oldAspect_ = aspect;
    // An aspect 0.1 below baseSize gives 1 - 0.07 = 0.93.
    if (aspect < baseSize) return 1 - 0.7f * (baseSize - aspect);
    return std::nullopt;
}

bool PopupScale::Due(double now) {
    if (checkTime_ && now < *checkTime_) return false;
    checkTime_ = now + 1;
    return true;
}

}  // namespace app
