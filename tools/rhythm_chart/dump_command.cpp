/*
 * Loads a chart from command arguments and prints it as one line of JSON. RunDump parses the
 * arguments, has LoadChartForCommand fill a fresh player, and writes DumpJson's text to `out` only
 * when both succeeded. Errors go to `err`, with exit code 2 for bad arguments and 1 for a chart
 * that would not load.
 */
#include <ostream>

#include "tools/rhythm_chart/chart_json.h"
#include "tools/rhythm_chart/chart_options.h"
#include "tools/rhythm_chart/commands.h"

namespace rhythm::tools {

int LoadChartForCommand(const CommandLine& line, ZEBMobileStepDLL::Step& player, std::ostream& err, bool userStep) {
    if (line.Positionals().size() != 1) {
        err << "error: expected one chart file\n";
        return 2;
    }
    // Gap and seed are set on the player before it loads anything, and a malformed number ends the
    // command before the file is opened.
    if (const auto gap = line.Value("gap")) {
        float ms = 0;
        if (!ParseFloat(*gap, ms)) {
            err << "error: --gap needs milliseconds, not \"" << *gap << "\"\n";
            return 2;
        }
        player.set_msCustomGap(ms);
    }
    if (const auto seed = line.Value("seed")) {
        unsigned long long value = 0;
        if (!ParseUnsigned(*seed, value)) {
            err << "error: --seed needs a non-negative integer, not \"" << *seed << "\"\n";
            return 2;
        }
        player.SetRandomSeed(value);
    }
    // Load runs InitData, which draws the random divisions with the seed given above; the user step
    // reader leaves that to its caller.
    const std::string& path = line.Positionals()[0];
    // InitData runs only if the user step was read.
    const bool loaded = userStep ? player.LoadUserStep(path) && player.InitData() : player.Load(path);
    if (!loaded) {
        err << "error: " << player.LoadError().Describe() << "\n";
        return 1;
    }
    return 0;
}

int RunDump(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string error;
    // Both options need a value, and there are no plain flags.
    const auto line = CommandLine::Parse(args, {"gap", "seed"}, {}, error);
    if (!line) {
        err << "error: " << error << "\n";
        return 2;
    }
    ZEBMobileStepDLL::Step player;
    // Any code other than 0 is passed on as the exit code; the message has already been printed.
    if (const int code = LoadChartForCommand(*line, player, err)) return code;
    out << DumpJson(player) << "\n";
    return 0;
}

}  // namespace rhythm::tools
