/*
 * Prints where a chart stands at each requested time, one output line per time. The times are all
 * parsed before the chart is loaded, so a bad argument ends the run before anything is printed. A
 * single player then serves the whole list: its time is set, its beat updated and its state
 * written, so the order of the --ms options matters.
 */
#include <ostream>

#include "tools/rhythm_chart/chart_json.h"
#include "tools/rhythm_chart/chart_options.h"
#include "tools/rhythm_chart/commands.h"

namespace rhythm::tools {

int RunTime(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string error;
    const auto line = CommandLine::Parse(args, {"gap", "seed", "ms"}, {}, error);
    if (!line) {
        err << "error: " << error << "\n";
        return 2;
    }
    std::vector<float> times;
    for (const std::string& text : line->Values("ms")) {
        float ms = 0;
        if (!ParseFloat(text, ms)) {
            err << "error: --ms needs milliseconds, not \"" << text << "\"\n";
            return 2;
        }
        times.push_back(ms);
    }
    if (times.empty()) {
        err << "error: give at least one --ms T\n";
        return 2;
    }
    ZEBMobileStepDLL::Step player;
    if (const int code = LoadChartForCommand(*line, player, err)) return code;
    // The times are applied in the order given, as a running play would: the timeline never moves back.
    for (float ms : times) {
        player.SetCurrentTime(ms);
        player.UpdateBeat();
        out << TimeJson(ms, player) << "\n";
    }
    return 0;
}

}  // namespace rhythm::tools
