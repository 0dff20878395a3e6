/*
 * Reads a binary chart front to back through one running position, mPos, which the small readers
 * advance over the view in mData. LoadChart handles the header, then hands each block to
 * LoadBlock, which hands each division to LoadDiv and its rows to LoadLines. The first failure is
 * stored in mError, and from then on the readers yield 0 without moving. The steps must run in
 * file order, because each record's position is known only once everything before it has been
 * consumed.
 */
#include "chart/step_loader.h"

#include <bit>
#include <cstring>
#include <string>

#include "chart/debug.h"
#include "chart/div_timing.h"

namespace ZEBMobileStepDLL {
namespace {

// The minimums count records with nothing optional in them: a block without parameters or
// divisions is 4 + 4 + 4 = 12 bytes, and a division without parameters or lines is 20 + 4 + 4 + 4
// = 32. CheckCount multiplies by them, so raising one above the true minimum would reject valid
// files.
constexpr size_t kHeaderBytes = 16;      // magic, nNoteOffset, nNote, bDirect
constexpr size_t kMinBlockBytes = 12;    // 4 header bytes, parameter count, nDiv
constexpr size_t kMinDivBytes = 32;      // 5 floats, 4 bytes, R, nLine
constexpr size_t kParamPairBytes = 8;
constexpr size_t kCellBytes = 4;

// The file is little-endian, like every machine the game runs on; cells are copied as they are.
static_assert(std::endian::native == std::endian::little, "the chart reader copies little-endian words as they are");

// memcpy is used because p may have any alignment. There is no bounds check here, so the caller
// must have called Need(4) first.
uint32_t ReadU32(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

std::string Where(int block, int div) {
    return "division " + std::to_string(div) + " of block " + std::to_string(block);
}

}  // namespace

// Only the first failure is kept, since later ones merely follow from it. The result is false in
// every case, so a caller can return it directly.
bool StepLoader::Fail(std::string reason, size_t offset) {
    if (mError.empty()) mError = ChartError{std::move(reason), offset};
    return false;
}

// Tests without advancing. The subtraction cannot wrap because mPos never passes the end of mData;
// code that moves mPos must keep that true.
bool StepLoader::Need(size_t bytes, const char* what) {
    if (Failed()) return false;
    if (mData.size() - mPos < bytes) return Fail(std::string("data ends inside ") + what, mPos);
    return true;
}

bool StepLoader::CheckCount(int32_t count, size_t minRecordBytes, size_t countOffset, const char* what) {
    if (Failed()) return false;
    if (count < 0) return Fail(std::string("negative ") + what + " " + std::to_string(count), countOffset);
    // The 64-bit product cannot overflow for a 31-bit count and these record sizes. For example, 3
    // parameter pairs need 24 bytes, so with 20 left the load fails and reports the offset of the
    // count itself.
    const uint64_t needed = static_cast<uint64_t>(count) * minRecordBytes;
    const uint64_t left = mData.size() - mPos;
    if (needed > left) {
        return Fail(std::string(what) + " " + std::to_string(count) + " needs at least " + std::to_string(needed) +
                        " bytes but only " + std::to_string(left) + " remain",
                    countOffset);
    }
    return true;
}

int32_t StepLoader::LoadByteDataInt32() { return static_cast<int32_t>(LoadByteDataUInt32()); }

uint32_t StepLoader::LoadByteDataUInt32() {
    if (!Need(4, "a 4-byte value")) return 0;
    const uint32_t v = ReadU32(mData.data() + mPos);
    mPos += 4;
    return v;
}

// Reinterprets the four bytes as a float instead of converting the integer's value. After a
// failure the bits are 0, which gives 0.0f.
float StepLoader::LoadByteDataFloat() {
    const uint32_t bits = LoadByteDataUInt32();
    float v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

uint8_t StepLoader::LoadByteDataByte() {
    if (!Need(1, "a 1-byte value")) return 0;
    return mData[mPos++];
}

// The pairs are stored flat, so a count of 3 gives 6 values taken from 24 bytes. The position is
// saved before the count is read so that an error points at the count.
bool StepLoader::LoadParam(std::vector<int32_t>& params, const char* what) {
    const size_t at = mPos;
    const int32_t count = LoadByteDataInt32();
    if (!CheckCount(count, kParamPairBytes, at, what)) return false;
    params.resize(static_cast<size_t>(count) * 2);
    for (auto& value : params) value = LoadByteDataInt32();
    return !Failed();
}

// Resets all state first, so one loader can be used for several files in turn. The view is dropped
// before returning, because the caller's buffer need not outlive this call.
bool StepLoader::Load(std::span<const uint8_t> data, std::unique_ptr<Step_t>& step, int32_t& pitch,
                      std::vector<uint8_t>& aux, float customGap) {
    mData = data;
    mPos = 0;
    mError = {};
    const bool ok = LoadChart(step, pitch, aux, customGap);
    mData = {};
    if (!ok) Utility::Debug::Log("!!! Step Load failed: " + mError.Describe());
    return ok;
}

bool StepLoader::LoadChart(std::unique_ptr<Step_t>& step, int32_t& pitch, std::vector<uint8_t>& aux,
                           float customGap) {
    const std::span<const uint8_t> data = mData;
    if (data.size() < StepID.size()) return Fail("file is shorter than its magic", 0);
    if (std::memcmp(data.data(), StepID.data(), StepID.size()) != 0) {
        return Fail("not a chart file (no \"QTR4\" magic)", 0);
    }
    if (data.size() < kHeaderBytes) return Fail("file is shorter than its header", data.size());
    mPos = StepID.size();

    // The chart is built in a local and moved to the caller only after the last step that can
    // fail.
    auto chart = std::make_unique<Step_t>();
    chart->nNoteOffset = LoadByteDataInt32();
    chart->nNote = LoadByteDataInt32();
    chart->bDirect = LoadByteDataInt32();
    // The judgement engine and the note field index lanes 0..nNote-1 of 16-bit pad masks from lane 0;
    // any other shape cannot be played.
    if (chart->nNoteOffset != 0) return Fail("first lane " + std::to_string(chart->nNoteOffset) + " is not 0", 4);
    if (chart->nNote != 5 && chart->nNote != 10) {
        return Fail("lane count " + std::to_string(chart->nNote) + " is not 5 or 10", 8);
    }
    if (chart->bDirect != 0) {
        return Fail("byte-map charts (bDirect " + std::to_string(chart->bDirect) + ") cannot be read", 12);
    }
    // Rounds the lane count up to a multiple of 4: 5 lanes give 8 / 4 * 4 = 8, and 10 lanes give
    // 13 / 4 * 4 = 12.
    const int32_t newPitch = (chart->nNote + 3) / 4 * 4;

    if (!LoadParam(chart->pParam, "chart parameter count")) return false;
    const size_t blocksAt = mPos;
    chart->nBlock = LoadByteDataInt32();
    if (!CheckCount(chart->nBlock, kMinBlockBytes, blocksAt, "block count")) return false;
    chart->pBlock.resize(static_cast<size_t>(chart->nBlock));
    for (int b = 0; b < chart->nBlock; ++b) {
        if (!LoadBlock(chart->pBlock[b], chart->nNote, customGap, b)) return false;
    }

    // Trailer: the last four bytes give the length of the aux bytes that directly follow the blocks.
    const size_t end = mPos;
    int32_t auxLength = 0;
    std::memcpy(&auxLength, data.data() + data.size() - 4, 4);
    std::vector<uint8_t> newAux;
    // A length that does not fit is no error; it just leaves the aux bytes empty. The lower bound
    // comes first, so the casts see only positive values. With blocks ending at 1000, a file of
    // 1104 bytes and a length of 100, bytes 1000 to 1099 are copied.
    if (auxLength >= 5 && static_cast<size_t>(auxLength) <= end &&
        static_cast<size_t>(auxLength) <= data.size() - end) {
        newAux.assign(data.begin() + static_cast<std::ptrdiff_t>(end),
                      data.begin() + static_cast<std::ptrdiff_t>(end + static_cast<size_t>(auxLength)));
    }

    step = std::move(chart);
    pitch = newPitch;
    aux = std::move(newAux);
    return true;
}

bool StepLoader::LoadBlock(Block& block, int32_t nNote, float customGap, int blockIndex) {
    if (!Need(4, "a block header")) return false;
    block.DivSel = LoadByteDataByte();
    block.dummy1 = LoadByteDataByte();
    block.dummy2 = LoadByteDataByte();
    block.dummy3 = LoadByteDataByte();
    if (!LoadParam(block.pParam, "block parameter count")) return false;
    const size_t divsAt = mPos;
    block.nDiv = LoadByteDataInt32();
    if (!CheckCount(block.nDiv, kMinDivBytes, divsAt, "division count")) return false;
    block.pDiv.reserve(static_cast<size_t>(block.nDiv));
    for (int d = 0; d < block.nDiv; ++d) {
        auto div = std::make_shared<Div>();
        if (!LoadDiv(*div, nNote, customGap, blockIndex, d)) return false;
        block.pDiv.push_back(std::move(div));
    }
    return true;
}

bool StepLoader::LoadDiv(Div& div, int32_t nNote, float customGap, int blockIndex, int divIndex) {
    // One check covers the whole fixed header, so none of the reads down to nLine can fail.
    if (!Need(kMinDivBytes, "a division header")) return false;
    div.msStart = LoadByteDataFloat() + customGap;
    const float tempo = LoadByteDataFloat();
    div.BeatPerLine = LoadByteDataFloat();
    const float gapMs = LoadByteDataFloat();
    const float storedSpeed = LoadByteDataFloat();
    div.nBeatSplit = LoadByteDataByte();
    div.nBeatPerMeasure = LoadByteDataByte();
    div.bmFlags = LoadByteDataByte();
    div._reserved = LoadByteDataByte();
    const size_t paramsAt = mPos;
    // Both counts sit in the header ahead of the parameter values, so LoadParam, which expects
    // values right after their count, does not fit here.
    const int32_t paramPairs = LoadByteDataInt32();
    const size_t linesAt = mPos;
    div.nLine = LoadByteDataInt32();
    if (!CheckCount(paramPairs, kParamPairBytes, paramsAt, "division parameter count")) return false;
    // Four bytes is the least a line can take, namely an empty one. The parameters are still
    // unread at this point, so LoadLines has to test the remaining bytes again for each line.
    if (!CheckCount(div.nLine, kCellBytes, linesAt, "line count")) return false;
    div.pParam.resize(static_cast<size_t>(paramPairs) * 2);
    for (auto& value : div.pParam) value = LoadByteDataInt32();
    if (Failed() || !LoadLines(div, nNote, blockIndex, divIndex)) return false;

    if (div.bmFlags & Div_h_t::kFlagNoTime) {
        div.set_msPerLine(0);
        div.set_Gap(0);
    } else {
        // The line time must be set before the gap, which is computed from it. The gap also
        // receives the speed with its sign, while the division keeps only the magnitude: -2.5 is
        // stored as 2.5.
        div.set_msPerLine(MsPerLineFromTempo(tempo, div.nBeatSplit));
        div.set_Gap(GapBeatsFromMs(gapMs, div.msPerLine(), div.nBeatSplit, storedSpeed));
    }
    div.Speed = storedSpeed < 0 ? -storedSpeed : storedSpeed;
    return true;
}

// Lines vary in length: with 5 lanes, a full, an empty and a full line take 20 + 4 + 20 = 44
// bytes. The position is kept in a local and written back to mPos on both exits.
bool StepLoader::LoadLines(Div& div, int32_t nNote, int blockIndex, int divIndex) {
    const size_t count = static_cast<size_t>(div.nLine);
    // All lines of a division live in one allocation; each shared pointer aliases its own line, so
    // the lines can still be held, shared and cloned one by one.
    const auto pool = std::make_shared<Line[]>(count, Line(nNote));
    div.pLine.reserve(count);
    const size_t fullLine = kCellBytes * static_cast<size_t>(nNote);
    const uint8_t* base = mData.data();
    const size_t size = mData.size();
    size_t pos = mPos;
    for (size_t i = 0; i < count; ++i) {
        Line& line = pool[i];
        // The count check guarantees four bytes per line, but not the full line after a non-empty mark.
        if (size - pos < kCellBytes || (!(base[pos] & kEmptyLineMark) && size - pos < fullLine)) {
            mPos = pos;
            return Fail("data ends inside line " + std::to_string(i) + " of " + Where(blockIndex, divIndex), pos);
        }
        if (base[pos] & kEmptyLineMark) {
            // The line keeps the blank state it was given when the pool was filled.
            pos += kCellBytes;  // the empty-line record: its one cell is discarded
        } else {
            line.SetAll(base + pos, nNote);
            pos += fullLine;
        }
        div.pLine.emplace_back(pool, &line);
    }
    mPos = pos;
    return true;
}

}  // namespace ZEBMobileStepDLL
