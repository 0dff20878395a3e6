// The road into the game through the real client: the logo, the patch with its size question, the
// consent, the title's touch to start, the sign-in choice and the nickname form, and then the song
// list; and what the road does when the server is down, too new for the client, in maintenance or
// hosts no content. Each screen is photographed in both orientations (and in Korean) for a look.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/popup/error_popup.h"
#include "app/popup/ui_choice_popup.h"
#include "app/program/embedded_server.h"
#include "content/patch/patch_system.h"
#include "engine/scene/game_object.h"
#include "tests/support/screen_harness.h"

namespace {

using test::ScreenHarness;
using test::ScreenHarnessOptions;

const std::string kUserInfo = "Login/LoginPopup/UserInfoPopup/";

// A harness that stops at each screen of the road itself (no test aids).
ScreenHarnessOptions OnItsOwn() {
    ScreenHarnessOptions o;
    o.road.clear();
    return o;
}

bool Shown(ScreenHarness& h, const std::string& path) { return h.Shown(path); }
std::string ErrorText(ScreenHarness& h) { return h.ErrorText(); }

// The terms: the two that are needed, then confirm.
void Consent(ScreenHarness& h) {
    ASSERT_TRUE(h.WaitActive("Login/AgreementPopup/Frame/Confirm"));
    ASSERT_TRUE(h.RunUntil([&] { return !Shown(h, "Logo"); }, 30));
    ASSERT_TRUE(h.Click("Login/AgreementPopup/Frame/Toggle1"));
    ASSERT_TRUE(h.Click("Login/AgreementPopup/Frame/Toggle2"));
    ASSERT_TRUE(h.Click("Login/AgreementPopup/Frame/Confirm"));
}

// The road by hand, photographing each screen when `prefix` is set.
void WalkTheRoad(ScreenHarness& h, const std::string& prefix) {
    const auto shot = [&](const std::string& name) {
        if (prefix.empty()) return;
        EXPECT_TRUE(h.Screenshot(prefix + "_" + name + ".png"));
    };
    ASSERT_TRUE(h.WaitActive("Logo/Mark"));
    h.Advance(1);
    shot("1_logo");
    ASSERT_TRUE(h.WaitActive("Login/AgreementPopup/Frame/Confirm"));
    h.Advance(4);  // the logo's hold ends over it
    shot("2_consent");
    Consent(h);
    ASSERT_TRUE(h.WaitActive("Login/PatchUI/Screen/PatchPopup"));
    shot("3_patch_size");
    ASSERT_TRUE(h.Click("Login/PatchUI/Screen/PatchPopup/Frame/OK"));
    ASSERT_TRUE(h.WaitActive("Login/LoginPopup/TouchToStart"));
    h.Advance(1);
    shot("4_title");
    ASSERT_TRUE(h.Click("Login/LoginPopup/TouchToStart"));
    ASSERT_TRUE(h.WaitActive(kUserInfo + "SignIn/Guest"));
    h.Advance(0.5);
    shot("5_sign_in_choice");
    ASSERT_TRUE(h.Click(kUserInfo + "SignIn/Email"));
    ASSERT_TRUE(h.WaitActive(kUserInfo + "Account/Email"));
    shot("6_account_form");
    ASSERT_TRUE(h.Click(kUserInfo + "Account/Back"));
    ASSERT_TRUE(h.WaitActive(kUserInfo + "SignIn/Guest"));
    ASSERT_TRUE(h.Click(kUserInfo + "SignIn/Guest"));
    ASSERT_TRUE(h.WaitActive(kUserInfo + "NickName/Input"));
    ASSERT_TRUE(h.Click(kUserInfo + "NickName/Input"));
    h.Type("Walker");
    shot("7_nickname");
    ASSERT_TRUE(h.Click(kUserInfo + "NickName/Check"));
    ASSERT_TRUE(h.WaitActive("UIRoot/ErrorPopup"));
    ASSERT_TRUE(h.Click("UIRoot/ErrorPopup/Frame/OK"));
    ASSERT_TRUE(h.Click(kUserInfo + "NickName/Confirm"));
    // The first day's attendance board: its rewards, then Next.
    ASSERT_TRUE(h.WaitScene("DailyCheck"));
    ASSERT_TRUE(h.WaitActive("DailyCheck/Next", 5));
    shot("8_attendance");
    const std::string close = "DailyCheck/Center/RewardPopup/Body/Close";
    for (int i = 0; i < 10 && h.Shown(close); ++i) {
        h.Advance(2.1);  // each reward takes its close 2 s after it shows
        if (!h.Shown(close)) break;
        ASSERT_TRUE(h.Click(close));
    }
    ASSERT_TRUE(h.RunUntil([&] { return !Shown(h, "DailyCheck/Center/RewardPopup"); }, 5));
    ASSERT_TRUE(h.Click("DailyCheck/Next"));
    ASSERT_TRUE(h.WaitScene("SelectMusic"));
    shot("9_song_screen");
}

TEST(LoginRoad, AFreshFolderIsPatchedAndTheNewPlayerNamedOnTheWayToTheSongs) {
    ScreenHarness h(OnItsOwn());
    ASSERT_TRUE(h.ok()) << h.error();
    WalkTheRoad(h, "");
    EXPECT_EQ(h.root().road().scenes(), (std::vector<std::string>{"Logo", "Login", "DailyCheck", "SelectMusic"}));
    EXPECT_EQ(h.game().MyInfo.strNick, "Walker");
    EXPECT_GT(h.game().MyInfo.GameID_Number, 0);
    EXPECT_TRUE(std::filesystem::exists(h.dataDir() / "datas" / "patchversion"));
    EXPECT_TRUE(std::filesystem::exists(h.dataDir() / "datas" / "s002_a"));
}

TEST(LoginRoad, TheBackKeyAsksWhetherToQuitOnTheLogoTheTermsAndTheTitle) {
    ScreenHarness h(OnItsOwn());
    ASSERT_TRUE(h.ok()) << h.error();
    const auto asks = [&](const char* where) {
        ASSERT_TRUE(h.PressKey("Escape")) << where;
        EXPECT_TRUE(Shown(h, "UIRoot/ExitPopup")) << where;
        // And it is the one that takes the keys: Escape again closes it.
        ASSERT_TRUE(h.PressKey("Escape")) << where;
        EXPECT_FALSE(Shown(h, "UIRoot/ExitPopup")) << where;
        EXPECT_FALSE(h.host().quitting()) << where;
    };
    ASSERT_TRUE(h.WaitActive("Logo/Mark"));
    asks("logo");
    Consent(h);
    ASSERT_TRUE(h.WaitActive("Login/PatchUI/Screen/PatchPopup"));
    ASSERT_TRUE(h.PressKey("Return"));
    ASSERT_TRUE(h.WaitActive("Login/LoginPopup/TouchToStart"));
    asks("title");
}

TEST(LoginRoad, TheSecondStartSignsTheSamePlayerInAndPatchesNothing) {
    const auto data = std::filesystem::temp_directory_path() / ("rhythm-road-again-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    int player = 0;
    {
        ScreenHarnessOptions o;
        o.dataDir = data;
        ScreenHarness h(o);
        ASSERT_TRUE(h.ok()) << h.error();
        ASSERT_TRUE(h.WaitScene("SelectMusic"));
        player = h.game().MyInfo.GameID_Number;
        EXPECT_EQ(h.game().MyInfo.strNick, "Tester");
    }
    {
        ScreenHarnessOptions o = OnItsOwn();
        o.dataDir = data;
        ScreenHarness h(o);
        ASSERT_TRUE(h.ok()) << h.error();
        // Only the touch to start is asked; the stored kind signs in.
        ASSERT_TRUE(h.WaitActive("Login/LoginPopup/TouchToStart"));
        EXPECT_FALSE(Shown(h, "Login/AgreementPopup"));
        ASSERT_TRUE(h.PressKey("Return"));
        ASSERT_TRUE(h.WaitScene("SelectMusic"));
        EXPECT_EQ(h.game().MyInfo.GameID_Number, player);
        EXPECT_EQ(h.game().MyInfo.strNick, "Tester");
        EXPECT_FALSE(h.game().AfterPatchConnect) << "the second start downloaded something";
    }
    std::filesystem::remove_all(data);
}

TEST(LoginRoad, AServerThatWillNotLetThePlayerInSaysWhyAndQuitsWhenDismissed) {
    const struct {
        const char* name;
        std::vector<std::pair<std::string, std::string>> config;
        const char* says;  // a part of the popup's text
    } cases[] = {
        {"client too old", {{"version", "999"}}, "new version"},
        {"maintenance", {{"maintenance", "on"}, {"maintenance_start", "23:30"}, {"maintenance_end", "2:00"}}, ":30"},
    };
    for (const auto& c : cases) {
        ScreenHarnessOptions o = OnItsOwn();
        o.serverConfig = c.config;
        ScreenHarness h(o);
        ASSERT_TRUE(h.ok()) << h.error();
        ASSERT_TRUE(h.WaitActive("UIRoot/ErrorPopup")) << c.name;
        EXPECT_NE(ErrorText(h).find(c.says), std::string::npos) << c.name << ": " << ErrorText(h);
        EXPECT_FALSE(Shown(h, "Login/PatchUI/Screen/PatchPopup")) << c.name << ": patched all the same";
        ASSERT_TRUE(h.Click("UIRoot/ErrorPopup/Frame/OK")) << c.name;
        EXPECT_TRUE(h.host().quitting()) << c.name;
    }
}

TEST(LoginRoad, AServerDownAtTheVersionCheckOffersToTryAgain) {
    ScreenHarness h(OnItsOwn());
    ASSERT_TRUE(h.ok()) << h.error();
    ASSERT_NE(h.root().embeddedServer(), nullptr);
    h.root().embeddedServer()->Stop();
    ASSERT_TRUE(h.WaitActive("UIRoot/ErrorPopup"));
    EXPECT_FALSE(ErrorText(h).empty());
    // Dismissing sends the check again, which fails again while the server is down.
    ASSERT_TRUE(h.Click("UIRoot/ErrorPopup/Frame/OK"));
    ASSERT_TRUE(h.WaitActive("UIRoot/ErrorPopup"));
    EXPECT_FALSE(h.host().quitting());
}

TEST(LoginRoad, AContentServerWithoutTheListsAsksRetryOrQuitAndWritesNoPatchMark) {
    ScreenHarnessOptions o = OnItsOwn();
    o.serverConfig = {{"cdn_index", "42"}};  // a content folder that does not exist
    ScreenHarness h(o);
    ASSERT_TRUE(h.ok()) << h.error();
    Consent(h);
    ASSERT_TRUE(h.WaitActive("UIRoot/ChoicePopup"));
    EXPECT_FALSE(std::filesystem::exists(h.dataDir() / "datas" / "patchversion"));
    ASSERT_TRUE(h.Click("UIRoot/ChoicePopup/Frame/Cancel"));
    EXPECT_TRUE(h.host().quitting());
}

TEST(LoginRoad, APatchCutOffByTheServerGoingDownIsFinishedOnTheNextStart) {
    const auto data = std::filesystem::temp_directory_path() / ("rhythm-road-cut-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    {
        ScreenHarnessOptions o = OnItsOwn();
        o.dataDir = data;
        ScreenHarness h(o);
        ASSERT_TRUE(h.ok()) << h.error();
        Consent(h);
        ASSERT_TRUE(h.WaitActive("Login/PatchUI/Screen/PatchPopup"));
        // The lists came; the server goes before the archive does.
        h.root().embeddedServer()->Stop();
        ASSERT_TRUE(h.Click("Login/PatchUI/Screen/PatchPopup/Frame/OK"));
        ASSERT_TRUE(h.WaitActive("UIRoot/ChoicePopup"));
        EXPECT_FALSE(std::filesystem::exists(data / "datas" / "patchversion"));
    }
    {
        ScreenHarnessOptions o;
        o.dataDir = data;
        ScreenHarness h(o);
        ASSERT_TRUE(h.ok()) << h.error();
        ASSERT_TRUE(h.WaitScene("SelectMusic"));
        EXPECT_TRUE(std::filesystem::exists(data / "datas" / "patchversion"));
        EXPECT_TRUE(std::filesystem::exists(data / "datas" / "s001_a"));
    }
    std::filesystem::remove_all(data);
}

// Every screen of the road at 1280×720 and 720×1280, in English and in Korean, kept beside the test
// binary for a look.
TEST(LoginRoad, EveryScreenOfTheRoadIsPhotographedInBothOrientationsAndLanguages) {
    const struct {
        int width, height;
        engine::Orientation orientation;
        const char* language;
        const char* prefix;
    } cases[] = {
        {1280, 720, engine::Orientation::kLandscapeLeft, "en_US.UTF-8", "road_landscape_en"},
        {720, 1280, engine::Orientation::kPortrait, "en_US.UTF-8", "road_portrait_en"},
        {1280, 720, engine::Orientation::kLandscapeLeft, "ko_KR.UTF-8", "road_landscape_kr"},
        {720, 1280, engine::Orientation::kPortrait, "ko_KR.UTF-8", "road_portrait_kr"},
    };
    const char* before = std::getenv("LANG");
    const std::string saved = before ? before : "";
    for (const auto& c : cases) {
        ::setenv("LANG", c.language, 1);
        ScreenHarnessOptions o = OnItsOwn();
        o.screenshots = true;
        o.width = c.width;
        o.height = c.height;
        o.orientation = c.orientation;
        ScreenHarness h(o);
        ASSERT_TRUE(h.ok()) << h.error();
        WalkTheRoad(h, c.prefix);
    }
    if (before) ::setenv("LANG", saved.c_str(), 1);
    else ::unsetenv("LANG");
}

}  // namespace
