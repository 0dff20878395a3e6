// `rhythm --until-scene` and input scripts that act on objects, from the outside: a fresh client reaches
// the song list and prints the road taken; a script clicks a chart's row and the run ends in the stage;
// a script line on an object that is not there fails the run naming the file and the line; a scene never
// reached ends with exit code 3 and says why.
#include <gtest/gtest.h>

#include <filesystem>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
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

// Every file the content's patch list names, with its MD5.
std::vector<std::pair<std::string, std::string>> PatchListFiles() {
    std::vector<std::pair<std::string, std::string>> files;
    std::ifstream list(std::filesystem::path(RHYTHM_E2E_CONTENT) / "1" / "Android" / "Patch" / "patchfile.txt");
    std::string line;
    while (std::getline(list, line)) {
        std::vector<std::string> fields;
        std::stringstream cells(line);
        for (std::string cell; std::getline(cells, cell, '\t');) fields.push_back(cell);
        if (fields.size() >= 4 && line.find("**") == std::string::npos) files.emplace_back(fields[0], fields[3]);
    }
    return files;
}

std::string FileMd5(const std::filesystem::path& path) {
    const std::string command = "md5sum " + e2e::Quote(path.string()) + " 2>/dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return "";
    char buffer[64] = {};
    const size_t n = std::fread(buffer, 1, 32, pipe);
    ::pclose(pipe);
    return std::string(buffer, n);
}

TEST(UntilScene, AFreshClientIsPatchedAndSignedUpAndTheSecondStartSignsTheSamePlayerIn) {
    const e2e::TempDir dir("road");
    const auto data = dir.path / "data";
    const RunOutcome first = e2e::RhythmAt(data, {"--headless", "--virtual-time", "--null-renderer", "--sign-in", "guest",
                                                  "--nickname", "Roadie", "--until-scene", "SelectMusic"});
    ASSERT_EQ(first.exitCode, 0) << first.err;
    ASSERT_TRUE(first.result.is_object()) << first.out;
    EXPECT_EQ(first.result["scene"], "SelectMusic");
    // A new player's first day: the attendance board comes between the sign-in and the songs.
    EXPECT_EQ(first.result["scenes"], nlohmann::json::array({"Logo", "Login", "DailyCheck", "SelectMusic"})) << first.out;
    // The song screen is held behind the loading screen for 4 s at least, after the logo's 5 s.
    EXPECT_GE(first.result["ms"].get<int64_t>(), 9000) << first.out;
    const auto files = PatchListFiles();
    ASSERT_GT(files.size(), 5u);
    for (const auto& [name, md5] : files) EXPECT_EQ(FileMd5(data / "datas" / name), md5) << name;

    // The same player again, without the test aids: signed in by the stored kind, nothing patched.
    const auto before = std::filesystem::last_write_time(data / "datas" / "patchfile.txt");
    const RunOutcome second =
        e2e::RhythmAt(data, {"--headless", "--virtual-time", "--null-renderer", "--until-scene", "SelectMusic"});
    ASSERT_EQ(second.exitCode, 0) << second.err;
    // The board of the day was seen: the same day goes straight to the songs.
    EXPECT_EQ(second.result["scenes"], nlohmann::json::array({"Logo", "Login", "SelectMusic"})) << second.out;
    EXPECT_EQ(std::filesystem::last_write_time(data / "datas" / "patchfile.txt"), before);
    std::ifstream log(data / "server.log");
    const std::string lines((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_NE(lines.find("endpoint=login_guest.php"), std::string::npos) << "no guest login in the server's log";
}

TEST(UntilScene, TheSignInAidsPressTheButtonsOfEachKind) {
    const struct {
        const char* name;
        std::vector<std::string> signIn;
        const char* endpoint;  // the sign-up the server saw
    } cases[] = {
        {"google", {"--sign-in", "google"}, "endpoint=sign_up_google.php"},
        {"email", {"--sign-in", "email:mail@player.example"}, "endpoint=sign_up.php"},
    };
    for (const auto& c : cases) {
        const e2e::TempDir dir(std::string("sign-in-") + c.name);
        const auto data = dir.path / "data";
        std::filesystem::create_directories(data);
        // The account service's member for the e-mail kind, made as an operator would.
        const std::string create = e2e::Quote(RHYTHM_SERVER_BIN) + " admin --store " + e2e::Quote("sqlite:" + (data / "server.db").string()) +
                                   " account create --email mail@player.example <<< 'pass-of-mail' > /dev/null";
        ASSERT_EQ(std::system(("bash -c " + e2e::Quote(create)).c_str()), 0) << c.name;
        std::vector<std::string> args{"--headless", "--virtual-time", "--null-renderer", "--nickname", std::string("By") + c.name,
                                      "--until-scene", "SelectMusic"};
        args.insert(args.end(), c.signIn.begin(), c.signIn.end());
        // The password comes on standard input, never on the command line.
        const RunOutcome run = e2e::RhythmAt(data, args, "pass-of-mail\n");
        ASSERT_EQ(run.exitCode, 0) << c.name << ": " << run.err;
        std::ifstream log(data / "server.log");
        const std::string lines((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
        EXPECT_NE(lines.find(c.endpoint), std::string::npos) << c.name << ": " << lines;
        EXPECT_EQ(lines.find("pass-of-mail"), std::string::npos) << c.name << ": the password is in the server's log";
    }
}

TEST(UntilScene, AScriptClicksThroughTheSongScreenAndTheRunEndsInTheStage) {
    const Script script("click",
                        "# the new player's rewards were shown on the attendance board; open the front song once\n"
                        "# the ring shows, take its second chart and start\n"
                        "wait-scene SelectMusic\n4.0 click MusicSelect/TopBar/Play\n"
                        "wait-active MusicSelect/StartPopup/Frame/Start\n0.3 click MusicSelect/StartPopup/Frame/Charts/Item1\n"
                        "0.6 click MusicSelect/StartPopup/Frame/Start\n");
    const RunOutcome run = Rhythm("click", {"--headless", "--virtual-time", "--null-renderer", "--sign-in", "guest",
                                            "--nickname", "Clicker", "--input-script", script.path.string(),
                                            "--until-scene", "MainStage"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.result["scene"], "MainStage") << run.out;
    EXPECT_EQ(run.result["scenes"], nlohmann::json::array({"Logo", "Login", "DailyCheck", "SelectMusic", "MainStage"})) << run.out;
}

TEST(UntilScene, AScriptLineOnAMissingObjectFailsTheRunNamingFileAndLine) {
    const Script script("missing", "wait-scene SelectMusic\n0.2 key Right\n0.5 click MusicSelect/Ring/Pivot/Item99\n");
    const std::string where = script.path.string() + ":3: click MusicSelect/Ring/Pivot/Item99: no such object";
    const struct {
        const char* name;
        std::vector<std::string> more;
        int exitCode;
    } cases[] = {
        {"missing-until", {"--until-scene", "MainStage"}, 3},
        {"missing-plain", {"--quit-after", "600"}, 1},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args{"--headless", "--virtual-time", "--null-renderer", "--sign-in", "guest",
                                      "--nickname", "Missing", "--input-script", script.path.string()};
        args.insert(args.end(), c.more.begin(), c.more.end());
        const RunOutcome run = Rhythm(c.name, args);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.name << ": " << run.err;
        EXPECT_NE(run.err.find(where), std::string::npos) << c.name << ": " << run.err;
        EXPECT_TRUE(run.out.empty()) << c.name << ": " << run.out;
    }
}

TEST(UntilScene, ASceneNeverReachedEndsWithCode3AndSaysWhy) {
    const RunOutcome run =
        Rhythm("never", {"--headless", "--virtual-time", "--null-renderer", "--sign-in", "guest", "--nickname", "Never",
                         "--until-scene", "Nowhere", "--quit-after", "60"});
    EXPECT_EQ(run.exitCode, 3) << run.err;
    EXPECT_NE(run.err.find("--until-scene Nowhere: not reached: the run ended first"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("[\"Logo\",\"Login\",\"DailyCheck\",\"SelectMusic\"]"), std::string::npos) << run.err;
    EXPECT_TRUE(run.out.empty()) << run.out;
}

}  // namespace
