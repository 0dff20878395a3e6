/*
 * Turns a chart tree held in memory into the bytes of a binary chart file. Write first works
 * backwards: for each division it looks for stored timing values whose forward conversion gives
 * the loaded ones, and puts them into a copy of the tree. WriteStored then puts that copy out in
 * file order: id, header, parameters, blocks with their divisions and lines, aux bytes and a
 * closing size. The backward step tests candidates with MsPerLineFromTempo and GapBeatsFromMs
 * rather than trusting algebra, because float rounding can make the plain inverse miss. A refusal
 * at either stage returns nullopt and fills the caller's ChartError.
 */
#include "chart/step_writer.h"

#include <cmath>
#include <cstring>
#include <functional>
#include <string>

#include "chart/div_timing.h"
#include "chart/step_loader.h"

namespace ZEBMobileStepDLL {
namespace {

// Compares bit patterns, so 0.0f and -0.0f count as different although == calls them equal. NaNs
// match whatever their payload.
bool SameBits(float a, float b) {
    if (a != a && b != b) return true;  // every NaN is the same value to the timeline
    uint32_t x, y;
    std::memcpy(&x, &a, 4);
    std::memcpy(&y, &b, 4);
    return x == y;
}

// The stored value near `guess` that `convert` turns into exactly `target`: the conversions round, so
// the neighbours of the algebraic inverse are tried too. Some loaded values have no exact stored form
// (a gap in beats computed in double precision by the text reader, say, where neighbouring stored gaps
// step by more than one unit in the last place of the result); then the stored value whose conversion
// lies nearest is taken, provided it is within a few units in the last place of the target.
std::optional<float> FindStored(float guess, float target, const std::function<float(float)>& convert) {
    if (SameBits(convert(guess), target)) return guess;
    // Zero is tried on its own because the search below stays close to the guess: around 120 a
    // float step is about 0.0000076, so 64 steps cover only about 0.0005.
    if (SameBits(convert(0.0f), target)) return 0.0f;
    std::optional<float> nearest;
    float nearestDistance = INFINITY;
    auto consider = [&](float candidate) {
        // A candidate that converts to NaN gives a NaN distance, which fails the comparison and is
        // never kept. The strict comparison also leaves the earlier candidate in place on a tie,
        // so the guess wins over its neighbours.
        const float distance = std::fabs(convert(candidate) - target);
        if (distance < nearestDistance) {
            nearestDistance = distance;
            nearest = candidate;
        }
    };
    consider(guess);
    float down = guess, up = guess;
    // Walks outwards one representable float at a time on both sides, so the first exact match is
    // also among the closest to the guess; at equal steps the upper one wins.
    for (int i = 0; i < 64; ++i) {
        down = std::nextafter(down, -INFINITY);
        up = std::nextafter(up, INFINITY);
        if (SameBits(convert(up), target)) return up;
        if (SameBits(convert(down), target)) return down;
        consider(up);
        consider(down);
    }
    // The gap between the target's magnitude and the next float above it. For a target of 1.0 it
    // is about 0.00000012, so a nearest value may be off by about 0.00000048. An infinite target
    // has no such gap and is refused by the isfinite test.
    const float ulp = std::nextafter(std::fabs(target), INFINITY) - std::fabs(target);
    if (nearest && std::isfinite(target) && nearestDistance <= 4 * ulp) return nearest;
    return std::nullopt;
}

// Grows the file image in memory; its size at any moment is the offset of the next byte, which the
// failure reports rely on. The four-byte values are copied in the byte order of the running
// machine.
class Output {
public:
    void I32(int32_t v) { U32(static_cast<uint32_t>(v)); }
    void U32(uint32_t v) {
        uint8_t b[4];
        std::memcpy(b, &v, 4);
        bytes.insert(bytes.end(), b, b + 4);
    }
    void F32(float v) {
        uint32_t bits;
        std::memcpy(&bits, &v, 4);
        U32(bits);
    }
    void U8(uint8_t v) { bytes.push_back(v); }
    // The count written is of pairs, so six values go out as 3 followed by the six values. The
    // caller must hold an even number of them.
    void Params(const std::vector<int32_t>& params) {
        I32(static_cast<int32_t>(params.size() / 2));
        for (int32_t v : params) I32(v);
    }
    std::vector<uint8_t> bytes;
};

std::string Where(size_t block, size_t div) {
    return "division " + std::to_string(div) + " of block " + std::to_string(block);
}

// Lets a caller record the reason and return in one statement. The error pointer may be null, and
// then only the nullopt tells of the failure.
std::optional<std::vector<uint8_t>> Failure(ChartError* error, std::string reason, size_t offset) {
    if (error) *error = ChartError{std::move(reason), offset};
    return std::nullopt;
}

// The stored form of one loaded division, or the reason it has none.
std::optional<Div_h_t> StoredTiming(const Div& div, float customGap, std::string& why) {
    // Copies just the header part of the division, so the fields that need no conversion, such as
    // BeatPerLine and the flags, pass through unchanged.
    Div_h_t stored = div;
    stored.msStart = div.msStart - customGap;
    // Subtracting and adding back can round differently. 1000.5 with a custom gap of 20 gives
    // 980.5 and returns exactly; when the sum does not come back to the same bits, a neighbour is
    // searched for.
    if (!SameBits(stored.msStart + customGap, div.msStart)) {
        const auto start = FindStored(stored.msStart, div.msStart, [&](float s) { return s + customGap; });
        // The comma expression sets the reason first and then returns nullopt; the other refusals
        // below work the same way.
        if (!start) return why = "msStart cannot be stored with this custom gap", std::nullopt;
        stored.msStart = *start;
    }
    // Must come before the tempo search, which divides by msPerLine, and that is 0 here.
    if (div.bmFlags & Div_h_t::kFlagNoTime) {
        if (div.msPerLine() != 0 || div.Gap() != 0) {
            return why = "a division that takes no time must have msPerLine 0 and Gap 0", std::nullopt;
        }
        return stored;  // the stored tempo and gap are ignored by the loader
    }
    const uint8_t split = div.nBeatSplit;
    const float msPerLine = div.msPerLine();
    // The time of split lines, turned into a rate per minute: 125 ms per line with a split of 4
    // gives 60000 / 500 = 120. Double keeps rounding out of the guess until it is narrowed to
    // float.
    const double linesPerMinute = 60000.0 / (static_cast<double>(msPerLine) * split);
    const auto tempo = FindStored(static_cast<float>(linesPerMinute), msPerLine,
                                  [&](float t) { return MsPerLineFromTempo(t, split); });
    if (!tempo) return why = "no stored tempo gives msPerLine " + std::to_string(msPerLine), std::nullopt;
    stored.BPM_ = *tempo;
    // A loaded speed is never negative, so the stored speed is the loaded one.
    const float denominator = msPerLine * static_cast<float>(split);
    // Undoes the division by the length of split lines: a Gap of 0.5 at 125 ms per line and a
    // split of 4 starts the search at 250 ms.
    const auto gap = FindStored(div.Gap() * denominator, div.Gap(),
                                [&](float g) { return GapBeatsFromMs(g, msPerLine, split, div.Speed); });
    if (!gap) return why = "no stored gap gives Gap " + std::to_string(div.Gap()), std::nullopt;
    stored.msGap_ = *gap;
    if (div.Speed < 0) return why = "a loaded division never has a negative speed", std::nullopt;
    return stored;
}

}  // namespace

std::optional<std::vector<uint8_t>> StepWriter::Write(const Step_t& chart, const std::vector<uint8_t>& aux,
                                                      float customGap, ChartError* error) {
    // This copies the vectors but not the divisions, which are still shared with the caller's
    // chart through their pointers.
    Step_t stored = chart;
    for (size_t b = 0; b < stored.pBlock.size(); ++b) {
        for (size_t d = 0; d < stored.pBlock[b].pDiv.size(); ++d) {
            const std::shared_ptr<Div>& loaded = stored.pBlock[b].pDiv[d];
            if (!loaded) return Failure(error, "missing " + Where(b, d), 0);
            std::string why;
            const auto timing = StoredTiming(*loaded, customGap, why);
            if (!timing) return Failure(error, why + " in " + Where(b, d), 0);
            // A fresh division is needed before any change, or the caller's loaded chart would be
            // turned into stored values. Only its header part is then replaced; parameters and
            // lines stay as loaded.
            auto copy = std::make_shared<Div>(*loaded);
            static_cast<Div_h_t&>(*copy) = *timing;
            stored.pBlock[b].pDiv[d] = std::move(copy);
        }
    }
    return WriteStored(stored, aux, error);
}

std::optional<std::vector<uint8_t>> StepWriter::WriteStored(const Step_t& chart, const std::vector<uint8_t>& aux,
                                                            ChartError* error) {
    // The offsets given with these three refusals are the places of the fields in the file, after
    // a four-byte id: 4, 8 and 12.
    if (chart.nNote != 5 && chart.nNote != 10) {
        return Failure(error, "lane count " + std::to_string(chart.nNote) + " is not 5 or 10", 8);
    }
    if (chart.nNoteOffset != 0) return Failure(error, "first lane is not 0", 4);
    if (chart.bDirect != 0) return Failure(error, "byte-map charts cannot be written", 12);

    Output out;
    for (char c : StepLoader::StepID) out.U8(static_cast<uint8_t>(c));
    out.I32(chart.nNoteOffset);
    out.I32(chart.nNote);
    out.I32(chart.bDirect);
    out.Params(chart.pParam);
    out.I32(static_cast<int32_t>(chart.pBlock.size()));
    for (size_t b = 0; b < chart.pBlock.size(); ++b) {
        const Block& block = chart.pBlock[b];
        out.U8(block.DivSel);
        out.U8(block.dummy1);
        out.U8(block.dummy2);
        out.U8(block.dummy3);
        out.Params(block.pParam);
        out.I32(static_cast<int32_t>(block.pDiv.size()));
        for (size_t d = 0; d < block.pDiv.size(); ++d) {
            // From here on a failure reports the number of bytes written so far, which is where
            // the refused item would have begun.
            if (!block.pDiv[d]) return Failure(error, "missing " + Where(b, d), out.bytes.size());
            const Div& div = *block.pDiv[d];
            out.F32(div.msStart);
            out.F32(div.BPM_);
            out.F32(div.BeatPerLine);
            out.F32(div.msGap_);
            out.F32(div.Speed);
            out.U8(div.nBeatSplit);
            out.U8(div.nBeatPerMeasure);
            out.U8(div.bmFlags);
            out.U8(div._reserved);
            // Both counts come before the parameter values, so Params cannot be used here: it
            // would put the values straight after the first count.
            out.I32(static_cast<int32_t>(div.pParam.size() / 2));
            out.I32(static_cast<int32_t>(div.pLine.size()));
            for (int32_t v : div.pParam) out.I32(v);
            for (size_t l = 0; l < div.pLine.size(); ++l) {
                const Line* line = div.pLine[l].get();
                // A null line and a line with no filled slot are written alike, as one word in
                // place of 5 or 10 cells, so the file does not keep them apart.
                if (!line || line->AllSlotsEmpty()) {
                    out.U32(StepLoader::kEmptyLineMark);
                    continue;
                }
                const std::string place = "line " + std::to_string(l) + " of " + Where(b, d);
                for (int lane = 0; lane < chart.nNote; ++lane) {
                    const Note* cell = line->slot(lane);
                    if (!cell) return Failure(error, place + " has empty slots beside cells", out.bytes.size());
                    // Only lane 0 matters, since its word stands where the empty-line mark would;
                    // the same bit in another lane is written as it is.
                    if (lane == 0 && (cell->Attr() & StepLoader::kEmptyLineMark)) {
                        return Failure(error, place + ": a checked first cell would read as an empty line",
                                       out.bytes.size());
                    }
                    out.U32(cell->dw);
                }
            }
        }
    }
    const size_t end = out.bytes.size();
    if (!aux.empty()) {
        // The upper bound is the size of everything before the aux bytes, and equality is allowed.
        if (aux.size() < 5 || aux.size() > end) {
            return Failure(error, "aux bytes must number from 5 to " + std::to_string(end), end);
        }
        out.bytes.insert(out.bytes.end(), aux.begin(), aux.end());
    }
    // The aux size closes the file, 0 when there are none. With 1000 bytes of chart and 20 of aux,
    // the file has 1024 bytes and its last word is 20.
    out.I32(static_cast<int32_t>(aux.size()));
    // The vector is a member of a local object, so without the move it would be copied into the
    // result.
    return std::move(out.bytes);
}

}  // namespace ZEBMobileStepDLL
