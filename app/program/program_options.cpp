// Parsing of the command line: engine options first (the host's parser), then the program's own.
#include "app/program/program_options.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace app {
namespace {

// Succeeds only when the whole text is a number: "12a" stops at the "a" and fails, as do "+5", "
// 5" and a value too large for int. `out` may be written even on failure (12 for "12a"), so use it
// only after true.
bool ToInt(const std::string& s, int& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return !s.empty() && ec == std::errc() && p == s.data() + s.size();
}

// strtod reports where it stopped, so "20ms" fails because `end` is not at the end of the text.
// The isfinite test is needed since strtod accepts "inf" and "nan" and turns an overflow such as
// "1e999" into infinity.
bool ToDouble(const std::string& s, double& out) {
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return !s.empty() && end == s.c_str() + s.size() && std::isfinite(out);
}

}  // namespace

// This text is written by hand and not derived from Parse, so a change of the options there has to
// be repeated here. It is a string literal: valid for the whole run, and not to be freed.
const char* ProgramOptions::Usage() {
    return "usage: rhythm [engine options] [--data DIR] [--content DIR] [--server URL] [--settings FILE]\n"
           "              [--until-scene NAME] [--sign-in guest|google|email:ADDRESS] [--nickname NAME]\n"
           "       rhythm --stage SONG --type single|double --level N [--auto] [--portrait] [--btn-type 0|1] [--function BITS]\n"
           "              [--coupon KEY] [--inject-keys OFFSET_MS] [--accept-offset] ...\n"
           "engine options: --headless --virtual-time --null-renderer --input-script FILE --screenshot T:FILE\n"
           "                --quit-after T --fps N --fixed-hz N --window WxH --orientation landscape|portrait\n"
           "                --frame-timing --frame-times FILE\n"
           "--until-scene NAME  run until scene NAME (SelectMusic, MainStage, ...) is current, print\n"
           "                    {\"scene\":NAME,\"scenes\":[each scene that became current],\"ms\":game ms} and exit 0;\n"
           "                    exit 3 naming why when the run ends first (gives up after 300 s of wall\n"
           "                    time unless --quit-after T sets the end)\n"
           "--inject-keys MS    play the chart on the pads' keys, each press MS after the music's time of its note\n"
           "                    (negative: early), on the wall clock, or in game time under --virtual-time\n"
           "--sign-in KIND      press the sign-in screen's buttons for KIND (email: the password is read\n"
           "                    from standard input); --nickname NAME fills a new player's nickname form\n"
           "input script lines (times in game seconds; after a wait, from the moment it held):\n"
           "  T down|move|up ID X Y   T mouse down|up B X Y   T mouse move X Y   T key down|up NAME\n"
           "  T key NAME     press and release (SDL key name)    T type TEXT   typed text\n"
           "  T click PATH   tap the object at PATH (names from a root object joined by '/': MusicSelect/TopBar/Play)\n"
           "  wait-scene NAME   wait-active PATH   hold the rest of the script until that holds\n"
           "  a click on an object that is missing, inactive or off screen ends the run: FILE:LINE: ...\n";
}

// The host's parser takes the engine options and leaves the others in `rest`, which the loop reads
// in order; a repeated option overwrites its earlier value. Checks that involve several options
// wait until after the loop, so their order on the command line does not matter. When the host's
// parser fails, `out` is untouched; after a later error it may be partly filled and must not be
// used.
engine::Status ProgramOptions::Parse(int argc, const char* const* argv, ProgramOptions& out) {
    std::vector<std::string> rest;
    auto host = engine::HostOptions::Parse(argc, argv, &rest);
    if (!host) return host.error();
    ProgramOptions& o = out;
    o = ProgramOptions{};
    o.host = std::move(*host);
    // Searches argv itself, because `rest` holds only what the host's parser left over. The flag
    // records that the option was typed, whatever its value.
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) == "--fixed-hz") o.fixedHzGiven = true;

    StageRequest stage;
    // The flags tell an option that was given from a default in StageRequest, which the values
    // alone cannot show.
    bool stageMode = false, haveType = false, haveLevel = false;
    std::vector<std::string> stageOnly;  // stage options given without --stage
    for (size_t i = 0; i < rest.size(); ++i) {
        const std::string& a = rest[i];
        // Fetches the argument after the current one and advances `i`, so the loop does not read
        // it again as an option. The parameter `out` hides the `out` of Parse.
        auto value = [&](std::string& out) -> bool {
            // A following "--..." counts as a missing value, so "--nickname --auto" is an error
            // and not a player called "--auto". A single dash passes, which "--inject-keys -20"
            // depends on. rfind from position 0 can only match at the start, so this is a prefix
            // test.
            if (i + 1 >= rest.size() || rest[i + 1].rfind("--", 0) == 0) return false;
            out = rest[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--data" || a == "--content" || a == "--server" || a == "--settings") {
            if (!value(v) || v.empty()) return engine::Error{a + " needs a value"};
            if (a == "--data") o.dataDir = v;
            else if (a == "--content") o.contentDir = v;
            else if (a == "--server") o.serverUrl = v;
            else o.settingsFile = v;
        } else if (a == "--until-scene") {
            if (!value(v) || v.empty()) return engine::Error{"--until-scene needs a scene name, for example SelectMusic"};
            o.untilScene = v;
        } else if (a == "--sign-in") {
            if (!value(v)) return engine::Error{"--sign-in needs guest, google or email:ADDRESS"};
            SignInRequest r;
            if (v == "guest") r.kind = SignInRequest::Kind::Guest;
            else if (v == "google") r.kind = SignInRequest::Kind::Google;
            else if (v.rfind("email:", 0) == 0 && v.size() > 6) {
                // The prefix "email:" is six characters, so a size above 6 guarantees at least one
                // after it: "email:x" gives "x", while "email:" alone is refused.
                r.kind = SignInRequest::Kind::Email;
                r.email = v.substr(6);
            } else {
                return engine::Error{"--sign-in " + v + ": expected guest, google or email:ADDRESS"};
            }
            o.signIn = r;
        } else if (a == "--nickname") {
            if (!value(v) || v.empty()) return engine::Error{"--nickname needs a name"};
            o.nickname = v;
        } else if (a == "--stage") {
            if (!value(v) || v.empty()) return engine::Error{"--stage needs a song index, for example s002"};
            stageMode = true;
            stage.song = v;
        } else if (a == "--type") {
            if (!value(v)) return engine::Error{"--type needs single or double"};
            // PlayReport::ToJson relies on the same numbers: 1 is printed as "double", anything
            // else as "single".
            if (v == "single") stage.type = 0;
            else if (v == "double") stage.type = 1;
            else return engine::Error{"--type " + v + ": expected single or double"};
            haveType = true;
            // Noted by name because --stage may still follow; whether the option was allowed is
            // settled after the loop.
            stageOnly.push_back(a);
        } else if (a == "--level") {
            // The order of the tests matters: ToInt needs the text that value() has filled in, and
            // the range test needs the number from ToInt.
            if (!value(v) || !ToInt(v, stage.level) || stage.level < 1)
                return engine::Error{"--level needs a whole number of at least 1"};
            haveLevel = true;
            stageOnly.push_back(a);
        } else if (a == "--auto") {
            stage.autoPlay = true;
            stageOnly.push_back(a);
        } else if (a == "--inject-keys") {
            double ms = 0;
            // Both limits are included: 1000 and -1000 pass, 1000.5 does not.
            if (!value(v) || !ToDouble(v, ms) || std::fabs(ms) > 1000)
                return engine::Error{"--inject-keys needs an offset in ms from -1000 to 1000 (negative: early)"};
            stage.injectKeysMs = ms;
            stageOnly.push_back(a);
        } else if (a == "--accept-offset") {
            stage.acceptOffset = true;
            stageOnly.push_back(a);
        } else if (a == "--portrait") {
            stage.portrait = true;
            stageOnly.push_back(a);
        } else if (a == "--landscape") {
            // Writes the same field as --portrait, so the later of the two wins.
            stage.portrait = false;
            stageOnly.push_back(a);
        } else if (a == "--coupon") {
            if (!value(v) || v.empty()) return engine::Error{"--coupon needs a coupon key"};
            stage.coupon = v;
            stageOnly.push_back(a);
        } else if (a == "--function") {
            int n = -1;
            // The bits are added up: 17 is 1 + 16, reverse scroll with no arrows. 31 is all five
            // low bits set.
            if (!value(v) || !ToInt(v, n) || n < 0 || n > 31)
                return engine::Error{"--function needs the display bits, 0 to 31 (1 reverse scroll, 2 random, 8 no base arrows, 16 no arrows)"};
            stage.function = n;
            stageOnly.push_back(a);
        } else if (a == "--btn-type") {
            int n = -1;
            if (!value(v) || !ToInt(v, n) || (n != 0 && n != 1)) return engine::Error{"--btn-type needs 0 or 1"};
            stage.btnType = n;
            stageOnly.push_back(a);
        } else {
            return engine::Error{"unknown argument " + a};
        }
    }
    if (o.serverUrl) {
        const std::string& url = *o.serverUrl;
        if (url.rfind("https://", 0) != 0 && url.rfind("http://127.0.0.1", 0) != 0 &&
            url.rfind("http://localhost", 0) != 0)
            return engine::Error{"--server " + url + ": expected an https:// address"};
        if (url.back() != '/') o.serverUrl = url + "/";
    }
    if (stageMode && (o.signIn || o.nickname)) return engine::Error{"--sign-in and --nickname are not for --stage (it signs a guest in)"};
    if (stageMode && o.untilScene) return engine::Error{"--until-scene is not for --stage (which prints its own result)"};
    if (stageMode) {
        if (!haveType) return engine::Error{"--stage needs --type single|double"};
        if (!haveLevel) return engine::Error{"--stage needs --level N"};
        if (stage.injectKeysMs && stage.autoPlay) return engine::Error{"--inject-keys and --auto cannot be used together"};
        // Set only after the required options were checked, so a filled `o.stage` always has a
        // song, a type and a level from the command line.
        o.stage = std::move(stage);
    } else if (!stageOnly.empty()) {
        // Names the first such option in command-line order, even when several were given.
        return engine::Error{stageOnly.front() + " is only for --stage"};
    }
    return {};
}

}  // namespace app
