// Writes a chart tree as a binary chart file that StepLoader reads back to the same tree.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "chart/chart_error.h"
#include "chart/step_t.h"

namespace ZEBMobileStepDLL {

class StepWriter {
public:
    // Writes a loaded chart (ms per line, gap in beats, custom gap included in msStart): loading the
    // result with the same custom gap gives back every field bit for bit for any chart that came from
    // a binary file. A timing value with no exact stored form (a chart built from text or in code) is
    // written as the nearest one, within a few units in the last place. Fails, naming the place, for
    // what the format cannot hold: a lane count other than 5 or 10, a byte-map chart, a line with only
    // some slots filled or whose first cell carries the empty-line mark, a timing that no stored value
    // reproduces, aux bytes the trailer cannot point at.
    static std::optional<std::vector<uint8_t>> Write(const Step_t& chart, const std::vector<uint8_t>& aux = {},
                                                     float customGap = 0, ChartError* error = nullptr);

    // Writes a chart whose divisions hold the file's own values (tempo in BPM_, gap in ms in msGap_,
    // msStart without custom gap) as they are. Tests use it to build files with any stored values.
    static std::optional<std::vector<uint8_t>> WriteStored(const Step_t& chart,
                                                           const std::vector<uint8_t>& aux = {},
                                                           ChartError* error = nullptr);
};

}  // namespace ZEBMobileStepDLL
