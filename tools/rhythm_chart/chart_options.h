// Loading a chart the way every rhythm-chart command does: a file, a custom gap and a seed for the
// random divisions.
#pragma once

#include <iosfwd>
#include <string>

#include "chart/step.h"
#include "tools/rhythm_chart/command_line.h"

namespace rhythm::tools {

// Reads --gap MS and --seed N, loads the file (the first positional; a user step text file when
// `userStep`) into `player` and runs InitData. On failure prints "error: <reason> at byte <offset>"
// (or "at line <n>" for a user step, or the argument error) and returns 1 or 2.
int LoadChartForCommand(const CommandLine& line, ZEBMobileStepDLL::Step& player, std::ostream& err,
                        bool userStep = false);

}  // namespace rhythm::tools
