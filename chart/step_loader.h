// Reads the binary chart file ("QTR4") into a chart tree. The format is described in step_format.md.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "chart/chart_error.h"
#include "chart/step_t.h"

namespace ZEBMobileStepDLL {

class StepLoader {
public:
    static constexpr std::string_view StepID = "QTR4";

    // Builds a chart from `data`. On success the chart, its pitch and its aux bytes (empty when the
    // trailer gives none) replace the targets; on failure the targets stay as they were and
    // LastError() says why. A failed load never leaves a partial chart.
    bool Load(std::span<const uint8_t> data, std::unique_ptr<Step_t>& step, int32_t& pitch,
              std::vector<uint8_t>& aux, float customGap);

    // Reads a user step text file (":Format=1") into a chart; on failure the target stays as it was and
    // LastError() names the line (offset is the 1-based line number). Built in step_loader_user.cpp.
    bool LoadUserStep(const std::string& path, std::unique_ptr<Step_t>& step, float customGap);
    // The key (IsValue false) or the value (IsValue true) of a header line ":key=value"; empty when the
    // line does not start with ':' or has no '='.
    static std::string Split(const std::string& line, bool IsValue);

    const ChartError& LastError() const { return mError; }

    // Lines of a division that the file marks empty have this bit in the low byte of their first cell.
    static constexpr uint8_t kEmptyLineMark = 0x80;

private:
    // The readers of the running position. Each checks that its value lies inside the data; past the
    // end it records the failure and yields 0, so a caller tests Failed() once per record.
    int32_t LoadByteDataInt32();
    uint32_t LoadByteDataUInt32();
    float LoadByteDataFloat();
    uint8_t LoadByteDataByte();
    // One parameter block: an int32 count N and N int32 pairs.
    bool LoadParam(std::vector<int32_t>& params, const char* what);

    bool Need(size_t bytes, const char* what);
    // A count read from the file must be non-negative and its records, each at least `minRecordBytes`
    // long, must fit in what is left of the data; checked before anything is allocated.
    bool CheckCount(int32_t count, size_t minRecordBytes, size_t countOffset, const char* what);
    bool Fail(std::string reason, size_t offset);
    bool Failed() const { return !mError.empty(); }

    bool LoadChart(std::unique_ptr<Step_t>& step, int32_t& pitch, std::vector<uint8_t>& aux, float customGap);
    bool LoadBlock(Block& block, int32_t nNote, float customGap, int blockIndex);
    bool LoadDiv(Div& div, int32_t nNote, float customGap, int blockIndex, int divIndex);
    bool LoadLines(Div& div, int32_t nNote, int blockIndex, int divIndex);

    std::span<const uint8_t> mData;
    size_t mPos = 0;
    ChartError mError;
};

}  // namespace ZEBMobileStepDLL
