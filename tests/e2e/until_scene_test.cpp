// `rhythm --until-scene` and input scripts that act on objects, from the outside: a fresh client reaches
// the song list and prints the road taken; a script clicks a chart's row and the run ends in the stage;
// a script line on an object that is not there fails the run naming the file and the line; a scene never
// reached ends with exit code 3 and says why.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/e2e/rhythm_run.h"

namespace {

using e2e::Rhythm;
using e2e::RunOutcome;

// A script file of this test's own (removed with the fixture's folder).
struct Script {
    std::filesystem::path path;
    Script(const std::string& name, const std::string& text)
        : path(std::filesystem::temp_directory_path() / ("rhythm-e2e-script-" + name + "-" + std::to_string(::getpid()) + ".txt")) {
        std::ofstream(path) << text;
    }
    ~Script() { std::filesystem::remove(path); }
};

TEST(UntilScene, AFreshClientReachesTheSongListAndPrintsTheRoad) {
    const RunOutcome run = Rhythm("select", {"--headless", "--virtual-time", "--until-scene", "SelectMusic"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_TRUE(run.result.is_object()) << run.out;
    EXPECT_EQ(run.result["scene"], "SelectMusic");
    EXPECT_EQ(run.result["scenes"], nlohmann::json::array({"SelectMusic"}));
    // The song list is held behind the loading screen for 4 s at least.
    EXPECT_GE(run.result["ms"].get<int64_t>(), 4000) << run.out;
}

TEST(UntilScene, AScriptClicksAChartOnTheSongListAndTheRunEndsInTheStage) {
    const Script script("click", "# choose the third chart once the list shows\nwait-scene SelectMusic\n0.5 click SongList/Row2\n");
    const RunOutcome run = Rhythm("click", {"--headless", "--virtual-time", "--null-renderer", "--input-script",
                                            script.path.string(), "--until-scene", "MainStage"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.result["scene"], "MainStage") << run.out;
    EXPECT_EQ(run.result["scenes"], nlohmann::json::array({"SelectMusic", "MainStage"})) << run.out;
}

TEST(UntilScene, AScriptLineOnAMissingObjectFailsTheRunNamingFileAndLine) {
    const Script script("missing", "wait-scene SelectMusic\n0.2 key Down\n0.5 click SongList/Row99\n");
    const std::string where = script.path.string() + ":3: click SongList/Row99: no such object";
    const struct {
        const char* name;
        std::vector<std::string> more;
        int exitCode;
    } cases[] = {
        {"missing-until", {"--until-scene", "MainStage"}, 3},
        {"missing-plain", {"--quit-after", "600"}, 1},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args{"--headless", "--virtual-time", "--null-renderer", "--input-script", script.path.string()};
        args.insert(args.end(), c.more.begin(), c.more.end());
        const RunOutcome run = Rhythm(c.name, args);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.name << ": " << run.err;
        EXPECT_NE(run.err.find(where), std::string::npos) << c.name << ": " << run.err;
        EXPECT_TRUE(run.out.empty()) << c.name << ": " << run.out;
    }
}

TEST(UntilScene, ASceneNeverReachedEndsWithCode3AndSaysWhy) {
    const RunOutcome run =
        Rhythm("never", {"--headless", "--virtual-time", "--null-renderer", "--until-scene", "Nowhere", "--quit-after", "60"});
    EXPECT_EQ(run.exitCode, 3) << run.err;
    EXPECT_NE(run.err.find("--until-scene Nowhere: not reached: the run ended first"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("[\"SelectMusic\"]"), std::string::npos) << run.err;
    EXPECT_TRUE(run.out.empty()) << run.out;
}

}  // namespace
