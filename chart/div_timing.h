// The conversions between a division's stored timing (tempo in BPM, gap in ms) and its loaded timing
// (ms per line, gap in beats). The loader and the writer both use these, so a written chart loads back
// to the same bits.
#pragma once

#include <cstdint>
#include <cmath>
#include <limits>

namespace ZEBMobileStepDLL {

// IEEE division without relying on the compiler for x / 0.
inline float SafeDivide(float a, float b) {
    if (b == 0.0f) {
        if (a == 0.0f || a != a) return std::numeric_limits<float>::quiet_NaN();
        const bool negative = (a < 0.0f) != std::signbit(b);
        return negative ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
    }
    return a / b;
}

// 60000 / (tempo × lines per beat), in single precision.
inline float MsPerLineFromTempo(float tempo, uint8_t nBeatSplit) {
    const float linesPerMinute = tempo * static_cast<float>(nBeatSplit);
    return SafeDivide(60000.0f, linesPerMinute);
}

// The stored gap becomes beats only for a division that moves forward (ms per line and the stored
// speed both positive); any other division has no gap.
inline float GapBeatsFromMs(float gapMs, float msPerLine, uint8_t nBeatSplit, float storedSpeed) {
    if (!(msPerLine > 0.0f) || !(storedSpeed > 0.0f)) return 0.0f;
    return SafeDivide(gapMs, msPerLine * static_cast<float>(nBeatSplit));
}

}  // namespace ZEBMobileStepDLL
