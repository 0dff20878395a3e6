// The JSON forms that rhythm-chart prints: compact, fields in a fixed order, floats in their shortest
// text that reads back to the same single-precision value.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "chart/step.h"

namespace rhythm::tools {

// 250 → "250.0", 0.1f → "0.1"; NaN and the infinities, which JSON lacks, as the strings
// "NaN", "Infinity" and "-Infinity".
std::string FormatFloat(float value);

// The dump object of a loaded and initialised chart.
std::string DumpJson(const ZEBMobileStepDLL::Step& player);

// {"ms":T,"block":b,"line":l,"beat":x}
std::string TimeJson(float ms, const ZEBMobileStepDLL::Step& player);

}  // namespace rhythm::tools
