// The life of a play: half full at the start, a fixed change per judgement kept between empty and
// full, and the play broken once it is empty. The stage gauge and the headless player both keep it.
#pragma once

#include <array>
#include <cstdint>

namespace ZEBMobileStepDLL {

class LifeGauge {
public:
    static constexpr int32_t kLimit = 1000;
    static constexpr int32_t kStart = 500;
    // Life change per judgement code 0-5 (perfect1, perfect2, great, good, bad, miss).
    static constexpr std::array<int32_t, 6> kChange{10, 10, 5, -10, -40, -80};
    static constexpr int32_t kMiss = 5;

    // The change a judgement code makes; none for a code outside 0-5 (no judgement).
    static int32_t Change(int32_t judgment);

    // The start of a stage.
    void Reset();
    void Apply(int32_t judgment);

    int32_t Life() const { return life_; }
    int32_t Limit() const { return kLimit; }
    // Kept between empty and full.
    void set_Life(int32_t life);

    bool IsWarning() const { return life_ < kLimit / 3; }
    bool IsBreak() const { return life_ <= 0; }
    bool IsMax() const { return life_ >= kLimit; }
    // How full the gauge is, 0 to 1.
    float Value() const { return static_cast<float>(life_) / static_cast<float>(kLimit); }

private:
    int32_t life_ = kStart;
};

}  // namespace ZEBMobileStepDLL
