// rhythm-chart: inspect and play charts from the command line.
#include <iostream>
#include <string>
#include <vector>

#include "tools/rhythm_chart/commands.h"

namespace {

constexpr const char* kUsage =
    "usage: rhythm-chart COMMAND [ARGS]\n"
    "\n"
    "commands:\n"
    "  dump FILE [--gap MS] [--seed N]      print a binary chart as JSON (after InitData)\n"
    "  time FILE --ms T [--ms T2 ...]       print block, line and beat at each time\n"
    "       [--gap MS] [--seed N]\n"
    "  sim FILE (--auto[=OFFSET_MS] | --inputs INPUTS)\n"
    "       [--user] [--level N] [--double] [--gap MS] [--fixed-hz HZ]\n"
    "       [--seed N] [--miss-defence K] [--random]\n"
    "                                       play a chart headless and print the result as JSON\n"
    "  help                                 print this text\n"
    "\n"
    "--gap MS   custom gap added to every division start (default 0)\n"
    "--seed N   seed for the random divisions (and --random lanes), so that runs repeat\n"
    "\n"
    "sim: --auto presses every tap at its time + OFFSET_MS (negative early) and holds long notes;\n"
    "     --inputs reads lines \"TIME_MS down LANE\" / \"TIME_MS up LANE\"; --user reads a user step\n"
    "     text file; --double plays pads 5-9 as lanes 5-9; --fixed-hz sets the steps per second\n"
    "     (default 1000); --miss-defence K takes K charges (0-10); --random shuffles the lanes\n";

}  // namespace

// The command word is taken off the front, so each Run function sees its own arguments alone, and
// what it returns becomes the exit code of the process.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // The empty test comes first so that args[0] is not read from an empty list. A bare call
    // prints the same text as help but exits with 2, as wrong usage does, while a request for help
    // exits with 0.
    if (args.empty() || args[0] == "help" || args[0] == "--help" || args[0] == "-h") {
        std::cout << kUsage;
        return args.empty() ? 2 : 0;
    }
    // This has to be a copy: the erase below shifts the next argument into args[0].
    const std::string command = args[0];
    args.erase(args.begin());
    if (command == "dump") return rhythm::tools::RunDump(args, std::cout, std::cerr);
    if (command == "time") return rhythm::tools::RunTime(args, std::cout, std::cerr);
    if (command == "sim") return rhythm::tools::RunSim(args, std::cout, std::cerr);
    // The complaint and the usage go to the error stream, so a script that reads standard output
    // gets no stray text in place of JSON.
    std::cerr << "rhythm-chart: unknown command \"" << command << "\"\n\n" << kUsage;
    return 2;
}
