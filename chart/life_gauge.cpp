/*
 * Looks up the life change of a judgement and adds it through the clamping setter, so a miss at
 * life 50 leaves 0, not -30.
 */
#include "chart/life_gauge.h"

#include <algorithm>

namespace ZEBMobileStepDLL {

int32_t LifeGauge::Change(int32_t judgment) {
    if (judgment < 0 || judgment >= static_cast<int32_t>(kChange.size())) return 0;
    return kChange[static_cast<size_t>(judgment)];
}

void LifeGauge::Reset() { life_ = kStart; }

void LifeGauge::Apply(int32_t judgment) { set_Life(life_ + Change(judgment)); }

void LifeGauge::set_Life(int32_t life) { life_ = std::clamp(life, 0, kLimit); }

}  // namespace ZEBMobileStepDLL
