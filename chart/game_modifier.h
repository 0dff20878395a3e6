// The play modifiers of one stage: chart level, judge window widths in frames, judge-line arrangement
// and the score share of alternate-skin arrows.
#pragma once

#include <array>
#include <cstdint>

namespace ZEBMobileStepDLL {

enum class JudgeLinePos_t : int32_t {
    DefaultPos = 0,
    Split = 1,
    Join = 2,
    Combine = 3,
};

struct GameModifier {
    std::array<int32_t, 6> Skin{};  // not read by the engine
    int32_t Level = 0;              // chart level, for the score bonus
    float PerfectFrame = 2.5f;      // half width of the best grade, frames of 1/60 s
    float Interval = 2.5f;          // width of each further grade, frames
    bool bJudgeReverse = false;     // not read
    bool bJudgeByNote = false;      // score every arrow on its own instead of per line
    JudgeLinePos_t JudgeLinePos = JudgeLinePos_t::DefaultPos;
    JudgeLinePos_t DefaultJudgeLinePos = JudgeLinePos_t::DefaultPos;
    float AltSkinScoreFactor = 0;   // additional score share of alternate-skin arrows
    float AltSkinGaugeFactor = 0;   // not read
    bool bRandom = false;           // not read
    bool bMirror = false;           // not read

    GameModifier() { Clear(); }

    // Leaves the judge-line fields and the random and mirror switches alone.
    void Clear() {
        Skin.fill(0);
        Level = 0;
        bJudgeReverse = false;
        bJudgeByNote = false;
        PerfectFrame = 2.5f;
        Interval = 2.5f;
        AltSkinScoreFactor = 0;
        AltSkinGaugeFactor = 0;
    }
};

}  // namespace ZEBMobileStepDLL
