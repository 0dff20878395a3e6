// The commands of rhythm-chart. Each takes the arguments after its name, prints to `out` and `err`,
// and returns the process exit code: 0 done, 1 the chart could not be used, 2 bad arguments.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace rhythm::tools {

int RunDump(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int RunTime(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int RunSim(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace rhythm::tools
