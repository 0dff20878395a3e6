// Command-line parsing of the engine options.
#include "engine/render/host_options.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

namespace engine {
namespace {

// Builds a HostOptions from the argument list in one pass from left to right, and the first
// malformed engine option ends it with an error. A flag just sets its field, while an option with
// a value takes the next argument and checks it as a number, a size or an orientation name.
// Screenshots add up when repeated; other repeated options overwrite the earlier value. What
// depends on the whole command line, the screenshot order and whether to draw only kept frames, is
// settled after the loop.
bool ToDouble(const std::string& s, double& out) {
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    // The empty check matters because strtod on "" stops at the terminator, which would pass as a
    // complete 0; "1.5s" stops at the s and is refused.
    return !s.empty() && end == s.c_str() + s.size();
}

bool ToInt(const std::string& s, int& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // The whole string must be consumed, so "60" passes while "60fps", "+60" and a number too
    // large for int fail.
    return ec == std::errc() && p == s.data() + s.size();
}

}  // namespace

Result<HostOptions> HostOptions::Parse(int argc, const char* const* argv, std::vector<std::string>* rest) {
    HostOptions o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&](std::string& out) -> bool {
            if (i + 1 >= argc) return false;
            // Moves the loop's own index, so the value is not read again as an option.
            out = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--virtual-time") {
            o.virtual_time = true;
        } else if (a == "--null-renderer") {
            o.null_renderer = true;
        } else if (a == "--screenshot") {
            if (!value(v)) return Error{"--screenshot needs T:FILE"};
            // Splits at the first colon, so the file name may contain more of them.
            const auto colon = v.find(':');
            double t;
            if (colon == std::string::npos || !ToDouble(v.substr(0, colon), t) || t < 0 || colon + 1 == v.size())
                return Error{"--screenshot " + v + ": expected T:FILE with T in seconds"};
            o.screenshots.emplace_back(t, v.substr(colon + 1));
        } else if (a == "--input-script") {
            if (!value(o.input_script)) return Error{"--input-script needs a file"};
        } else if (a == "--quit-after") {
            if (!value(v) || !ToDouble(v, o.quit_after) || o.quit_after < 0)
                return Error{"--quit-after needs a time in seconds"};
        } else if (a == "--fps") {
            if (!value(v) || !ToInt(v, o.fps) || o.fps < 1) return Error{"--fps needs a whole number of at least 1"};
        } else if (a == "--fixed-hz") {
            if (!value(v) || !ToInt(v, o.fixed_hz) || o.fixed_hz < 1)
                return Error{"--fixed-hz needs a whole number of at least 1"};
        } else if (a == "--window") {
            // A missing value becomes npos and shares the error for a missing x; "1280x720" splits
            // at 4.
            const auto x = value(v) ? v.find('x') : std::string::npos;
            if (x == std::string::npos || !ToInt(v.substr(0, x), o.width) || !ToInt(v.substr(x + 1), o.height) ||
                o.width < 1 || o.height < 1)
                return Error{"--window needs WxH"};
        } else if (a == "--orientation") {
            if (!value(v)) return Error{"--orientation needs landscape or portrait"};
            auto o_or = ParseOrientation(v);
            if (!o_or) return Error{"--orientation: " + o_or.error().message};
            o.orientation = *o_or;
        } else if (a == "--frame-timing") {
            o.frame_timing = true;
        } else if (a == "--frame-times") {
            if (!value(o.frame_times)) return Error{"--frame-times needs a file"};
        } else if (rest) {
            rest->push_back(a);
        }
    }
    // Stable, so shots at equal times keep their command-line order: 3:a 1:b 3:c becomes 1:b 3:a
    // 3:c.
    std::stable_sort(o.screenshots.begin(), o.screenshots.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // Nobody sees a headless window: only the screenshots are drawn, unless the frames' cost is what
    // the run measures.
    if (o.headless && !o.frame_timing && o.frame_times.empty()) o.draw_kept_frames_only = true;
    return o;
}

}  // namespace engine
