// Builds binary chart files byte by byte, for tests that need exact or deliberately broken files.
#pragma once

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace test {

class ChartBytes {
public:
    ChartBytes& Text(std::string_view text) {
        bytes.insert(bytes.end(), text.begin(), text.end());
        return *this;
    }
    ChartBytes& I32(int32_t v) { return U32(static_cast<uint32_t>(v)); }
    ChartBytes& U32(uint32_t v) {
        uint8_t b[4];
        std::memcpy(b, &v, 4);
        bytes.insert(bytes.end(), b, b + 4);
        return *this;
    }
    ChartBytes& F32(float v) {
        uint32_t bits;
        std::memcpy(&bits, &v, 4);
        return U32(bits);
    }
    ChartBytes& U8(std::initializer_list<uint8_t> values) {
        bytes.insert(bytes.end(), values.begin(), values.end());
        return *this;
    }
    // A file header: magic, nNoteOffset, nNote, bDirect.
    ChartBytes& Header(int32_t nNote = 5, int32_t nNoteOffset = 0, int32_t bDirect = 0) {
        return Text("QTR4").I32(nNoteOffset).I32(nNote).I32(bDirect);
    }
    // A division header up to and including the line count: start, tempo, beats per line, gap, speed,
    // lines per beat, beats per measure, flags, R = 0, nLine.
    ChartBytes& DivHeader(float start, float tempo, float beatsPerLine, float gapMs, float speed, uint8_t split,
                          uint8_t perMeasure, uint8_t flags, int32_t lines) {
        return F32(start).F32(tempo).F32(beatsPerLine).F32(gapMs).F32(speed).U8({split, perMeasure, flags, 0}).I32(0).I32(
            lines);
    }
    size_t size() const { return bytes.size(); }

    std::vector<uint8_t> bytes;
};

// The file of the loader's reference case: one block, one division at 120 BPM and 2 lines per beat,
// with an empty line followed by a line of five cells (two taps on lanes 0 and 1), then a trailer of 0.
inline std::vector<uint8_t> TwoLineChartFile() {
    ChartBytes b;
    b.Header(5).I32(0).I32(1);                 // no chart parameters, one block
    b.U8({0, 0, 0, 0}).I32(0).I32(1);          // DivSel 0, no block parameters, one division
    b.DivHeader(0, 120, 0.5f, 0, 1, 2, 4, 0, 2);
    b.U32(0x80);                               // line 0: empty
    b.U32(0x43).U32(0x43).U32(0).U32(0).U32(0);  // line 1
    b.I32(0);                                  // trailer
    return b.bytes;
}

}  // namespace test
