// The command line of `rhythm`: the engine's options, where the game keeps and finds its files, and
// the --stage mode that plays one chart and prints its result, and --until-scene that ends a run at a scene.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/result.h"
#include "engine/render/host_options.h"

namespace server {
class Clock;
}

namespace app {

struct StageRequest {
    std::string song;  // the song index ("s002")
    int type = 0;      // 0 single, 1 double
    int level = 0;
    bool autoPlay = false;
    // Real time only: a worker thread presses the bound keys at each note's heard instant + this many ms.
    std::optional<double> injectKeysMs;
    std::optional<bool> portrait;  // a play-setting override for this run only
    std::optional<int> btnType;    // likewise
    std::optional<int> function;   // likewise: the display bits (1 reverse scroll, 2 random, 8 no base arrows, 16 no arrows)
    std::string coupon;            // redeemed after sign-in (a coupon of the song unlocks it)
    bool acceptOffset = false;     // the result screen's timing offer is taken (else declined)
};

// How the test aid --sign-in signs in: it presses the sign-in screen's buttons as a player would.
struct SignInRequest {
    enum class Kind { Guest, Google, Email };
    Kind kind = Kind::Guest;
    std::string email;  // Email: the address; the password is read from standard input
};

struct ProgramOptions {
    engine::HostOptions host;
    std::optional<std::string> dataDir;
    std::optional<std::string> contentDir;
    std::optional<std::string> serverUrl;
    std::optional<std::string> settingsFile;
    std::optional<StageRequest> stage;
    // Runs until this scene is current, then prints the road taken as one JSON line and ends.
    std::optional<std::string> untilScene;
    // Test aids that press the road's buttons: the sign-in kind and a new player's nickname.
    std::optional<SignInRequest> signIn;
    std::optional<std::string> nickname;
    // Not on the command line: settings of the embedded server for tests (version, maintenance, …).
    std::vector<std::pair<std::string, std::string>> serverConfig;
    // Not on the command line: the embedded server's tables from this file instead of the content's.
    std::optional<std::string> serverTablesFile;
    // Not on the command line: the embedded server's clock (tests set the day); null = the system's.
    const server::Clock* serverClock = nullptr;
    bool help = false;
    bool fixedHzGiven = false;  // --fixed-hz was on the command line (it beats the settings file)

    // Every argument is either an engine option or one of ours; anything else is an error that names it.
    // (Filled in place: GCC 12 under the sanitizers mistakes a Result holding this struct for an error.)
    static engine::Status Parse(int argc, const char* const* argv, ProgramOptions& out);
    static const char* Usage();
};

}  // namespace app
