// rhythm-chart sim: plays a chart headless with a perfect player or recorded pad events and prints
// the result as one JSON object.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <ostream>
#include <sstream>

#include "chart/memory_preference_store.h"
#include "chart/play_setting.h"
#include "tools/rhythm_chart/chart_options.h"
#include "tools/rhythm_chart/commands.h"
#include "tools/rhythm_chart/headless_play.h"

namespace rhythm::tools {
namespace {

// Lines "TIME_MS down PAD" or "TIME_MS up PAD"; blank lines and lines starting with '#' are skipped.
bool ReadInputs(const std::string& path, std::vector<PadEvent>& events, std::ostream& err) {
    std::ifstream in(path);
    if (!in) {
        err << "error: cannot open " << path << "\n";
        return false;
    }
    std::string text;
    for (int number = 1; std::getline(in, text); ++number) {
        // Files with CRLF line ends leave a '\r' behind getline. The blank test below looks for
        // spaces and tabs only, so without this an empty line would count as a bad one.
        if (!text.empty() && text.back() == '\r') text.pop_back();
        if (text.find_first_not_of(" \t") == std::string::npos || text[text.find_first_not_of(" \t")] == '#') continue;
        std::istringstream fields(text);
        std::string time, kind, pad, extra;
        fields >> time >> kind >> pad;
        float ms = 0;
        long long lane = 0;
        // A fourth field makes the line bad, and a missing kind fails the down/up test because the
        // string stays empty. The lane is range checked as a long long, before the cast to int
        // below can cut it.
        if (fields >> extra || !ParseFloat(time, ms) || !std::isfinite(ms) || (kind != "down" && kind != "up") ||
            !ParseInt(pad, lane) || lane < 0 || lane > 9) {
            err << "error: " << path << " line " << number << ": expected \"TIME_MS down|up LANE\" (lane 0-9), not \""
                << text << "\"\n";
            return false;
        }
        events.push_back({ms, kind == "down", static_cast<int>(lane)});
    }
    return true;
}

}  // namespace

// Returns 2 for bad arguments or an unreadable input file, 1 for a chart too long to play, and
// otherwise the loader's own code or 0. Options and recorded events are checked before the chart
// is loaded.
int RunSim(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string error;
    // "auto" stands in both lists because it may come alone or with an offset.
    const auto line = CommandLine::Parse(args, {"level", "gap", "fixed-hz", "seed", "auto", "inputs", "miss-defence"},
                                         {"user", "double", "auto", "random"}, error);
    if (!line) {
        err << "error: " << error << "\n";
        return 2;
    }
    // The two are equal both when neither is given and when both are, so one test covers the two
    // mistakes.
    if (line->Has("auto") == line->Has("inputs")) {
        err << "error: give exactly one of --auto[=OFFSET_MS] and --inputs FILE\n";
        return 2;
    }
    PlayOptions options;
    options.doubleType = line->Has("double");
    long long number = 0;
    if (const auto v = line->Value("level")) {
        if (!ParseInt(*v, number) || number < 0 || number > 1000000) {
            err << "error: --level needs a chart level, not \"" << *v << "\"\n";
            return 2;
        }
        options.level = static_cast<int>(number);
    }
    if (const auto v = line->Value("fixed-hz")) {
        float hz = 0;
        // Written as a negated range so that NaN is refused too: each comparison with NaN is
        // false, which makes the whole test true.
        if (!ParseFloat(*v, hz) || !(hz >= 1 && hz <= 100000)) {
            err << "error: --fixed-hz needs steps per second from 1 to 100000, not \"" << *v << "\"\n";
            return 2;
        }
        options.hz = hz;
    }
    // Stays 0 when --auto carries no value, which presses each tap exactly at its line's time.
    float offset = 0;
    if (const auto v = line->Value("auto")) {
        if (!ParseFloat(*v, offset) || !std::isfinite(offset)) {
            err << "error: --auto=OFFSET_MS needs milliseconds, not \"" << *v << "\"\n";
            return 2;
        }
    }

    // The items and options come through the play settings, as they do in the game.
    Utility::MemoryPreferenceStore store;
    Data::PlaySetting setting(store);
    if (const auto v = line->Value("miss-defence")) {
        if (!ParseInt(*v, number) || number < 0) {
            err << "error: --miss-defence needs a count, not \"" << *v << "\"\n";
            return 2;
        }
        // The limit is applied as a long long before the cast, so a count such as 5000000000
        // becomes the maximum instead of wrapping to some other int.
        setting.set_MissDefence(static_cast<int>(std::min<long long>(number, Data::PlaySetting::MaxMissDefenceCount)));
    }
    if (line->Has("random")) setting.Function.On(Data::PlaySetting::kFunctionRandom);
    options.missDefence = setting.MissDefence();

    std::vector<PadEvent> events;
    if (const auto inputs = line->Value("inputs"); inputs && !ReadInputs(*inputs, events, err)) return 2;

    HeadlessPlayer player;
    if (const int code = LoadChartForCommand(*line, player, err, line->Has("user"))) return code;
    // The shuffle comes before StartStage and AutoPlayEvents, so the perfect player's events are
    // worked out from the lanes as they will be played.
    if (setting.Function.Is(Data::PlaySetting::kFunctionRandom)) player.Randomize();
    StartStage(player, options);
    // Asked only after StartStage, because the end depends on which random divisions were drawn.
    const auto endMs = PlayEndMs(player);
    if (!endMs) {
        err << "error: the chart is too long to play through\n";
        return 1;
    }
    if (line->Has("auto")) events = AutoPlayEvents(player, offset);
    out << PlayResultJson(RunHeadlessPlay(player, std::move(events), options, *endMs)) << "\n";
    return 0;
}

}  // namespace rhythm::tools
