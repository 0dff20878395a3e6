// A division: one tempo section of a block, with its lines.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "chart/line.h"

namespace ZEBMobileStepDLL {

struct Div_h_t {
    // bmFlags bits.
    static constexpr uint8_t kFlagSpeedRamp = 0x01;  // the scroll speed ramps across the division
    static constexpr uint8_t kFlagNoTime = 0x02;     // the division takes no time (msPerLine is 0)

    float msStart = 0;  // chart time of line 0, custom gap included
    // The file stores the tempo (beats per minute) here and the loader turns it into milliseconds per
    // line in place; only msPerLine() reads it after loading.
    float BPM_ = 0;
    float BeatPerLine = 0;
    // The file stores the gap in milliseconds; the loader turns it into beats. Read through Gap().
    float msGap_ = 0;
    float Speed = 0;
    uint8_t nBeatSplit = 0;
    uint8_t nBeatPerMeasure = 0;
    uint8_t bmFlags = 0;
    uint8_t _reserved = 0;

    float msPerLine() const { return BPM_; }
    void set_msPerLine(float v) { BPM_ = v; }
    float Gap() const { return msGap_; }
    void set_Gap(float v) { msGap_ = v; }
};

struct Div : Div_h_t {
    std::vector<int32_t> pParam;
    int32_t nLine = 0;
    std::vector<std::shared_ptr<Line>> pLine;

    // True for a line outside the division and for a line none of whose cells has attributes.
    bool IsLineEmpty(int line) const;
    // A copy whose line list refers to the same lines.
    std::shared_ptr<Div> Clone() const { return std::make_shared<Div>(*this); }
};

}  // namespace ZEBMobileStepDLL
