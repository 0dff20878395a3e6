// The judgement records the chart player keeps: the timing windows and one record per registered line.
#pragma once

#include <array>
#include <cstdint>

namespace ZEBMobileStepDLL {

struct JudgeTiming {
    float Perfect = 0;   // half width of the best grade, ms
    float Interval = 0;  // width of each further grade, ms
    float Delay = 0;     // forgiveness for late hits, ms
    float Start = 0;     // leading edge of the judge window relative to the current time (negative), ms
    float End = 0;       // trailing edge of the judge window, ms
    int32_t nGrade = 0;
};

// Entries 0-2 are the judging banks; entry 3 of bmJudgeLeft holds the lanes of items and specials.
struct JudgeInfo {
    std::array<uint16_t, 4> bmJudgeLeft{};
    std::array<uint16_t, 4> bmRushEnd{};
    std::array<uint8_t, 4> nNormalNote{};
    std::array<float, 3> TotalTiming{};
};

}  // namespace ZEBMobileStepDLL
