// The popups of the real client by keyboard, as a player meets them: the quit question over the song
// screen and the pause popup over a stage. A popup takes the arrows, Enter and the back key, and nothing
// under it sees a key or a tap while it is up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_navigation.h"
#include "stage/manager/new_kv_main_stage_game_mgr.h"
#include "app/select/scroll_music_select.h"
#include "tests/support/screen_harness.h"

namespace {

using test::ScreenHarness;

// The button Enter would press now, by name ("" when none).
std::string Focused(ScreenHarness& h) {
    engine::GameObject* ui = h.Find("UIRoot");
    auto* events = ui ? ui->GetComponent<engine::UiEventSystem>() : nullptr;
    engine::Button* b = events ? events->navigation().FocusedButton() : nullptr;
    return b ? b->gameObject().name() : "";
}

engine::GameObject* ExitPopup(ScreenHarness& h) { return h.scenes().exitPopup; }

// The song at the front of the ring.
std::string FrontSong() {
    auto* ring = app::Scroll_MusicSelect::Ins();
    return ring ? ring->Ring().CurrentSongIndex().value_or("") : "";
}

TEST(PopupKeysScreen, TheQuitQuestionOverTheSongScreenTakesEveryKeyAndTapUntilItCloses) {
    ScreenHarness h;
    ASSERT_TRUE(h.ok()) << h.error();
    ASSERT_TRUE(h.WaitScene("SelectMusic"));
    ASSERT_NE(ExitPopup(h), nullptr);
    EXPECT_FALSE(ExitPopup(h)->activeInHierarchy());

    ASSERT_TRUE(h.PressKey("Escape"));
    ASSERT_TRUE(ExitPopup(h)->activeInHierarchy()) << "the back key on the song screen asks whether to quit";
    EXPECT_EQ(Focused(h), "Confirm");
    // The arrows and Enter belong to the popup now: Down and Right move its focus, not the ring, and a
    // tap on the screen's play button behind does not reach it.
    const std::string front = FrontSong();
    ASSERT_FALSE(front.empty());
    ASSERT_TRUE(h.PressKey("Down"));
    EXPECT_EQ(Focused(h), "Cancel");
    EXPECT_FALSE(h.Click("MusicSelect/TopBar/Play")) << "the screen under the popup took a tap";
    ASSERT_TRUE(h.PressKey("Left"));
    EXPECT_EQ(Focused(h), "Confirm");
    ASSERT_TRUE(h.PressKey("Right"));
    EXPECT_EQ(Focused(h), "Cancel");
    h.Advance(1);
    EXPECT_EQ(FrontSong(), front) << "the ring under the popup took the key";
    ASSERT_TRUE(h.PressKey("Return"));
    EXPECT_FALSE(ExitPopup(h)->activeInHierarchy());
    // The Enter that closed the popup did not open the front song.
    h.Advance(3);
    EXPECT_FALSE(h.Find("MusicSelect/StartPopup")->activeInHierarchy());
    EXPECT_EQ(h.CurrentScene(), "SelectMusic");
    EXPECT_EQ(h.root().road().scenes(), (std::vector<std::string>{"Logo", "Login", "DailyCheck", "SelectMusic"}));

    // Escape opens it again from its default and closes it as its cancel button.
    ASSERT_TRUE(h.PressKey("Escape"));
    ASSERT_TRUE(ExitPopup(h)->activeInHierarchy());
    EXPECT_EQ(Focused(h), "Confirm");
    ASSERT_TRUE(h.PressKey("Escape"));
    EXPECT_FALSE(ExitPopup(h)->activeInHierarchy());
    h.Advance(1);
    EXPECT_EQ(h.CurrentScene(), "SelectMusic");
}

TEST(PopupKeysScreen, EscapePausesTheStageEnterResumesAndDownEnterGivesUp) {
    ScreenHarness h;
    ASSERT_TRUE(h.ok()) << h.error();
    ASSERT_TRUE(h.WaitScene("SelectMusic"));
    ASSERT_TRUE(h.Click("MusicSelect/TopBar/Play"));
    ASSERT_TRUE(h.WaitActive("MusicSelect/StartPopup/Frame/Start"));
    ASSERT_TRUE(h.Click("MusicSelect/StartPopup/Frame/Start"));
    ASSERT_TRUE(h.WaitScene("MainStage"));
    auto stage = [] { return stage::NewKVMainStageGameMgr::Ins(); };
    ASSERT_TRUE(h.RunUntil([&] { return stage() && stage()->IsPlaying(); }, 30));
    h.Advance(1);

    ASSERT_TRUE(h.PressKey("Escape"));
    ASSERT_TRUE(stage()->IsPause());
    EXPECT_EQ(Focused(h), "Resume");
    ASSERT_TRUE(h.PressKey("Return"));
    EXPECT_TRUE(h.RunUntil([&] { return stage()->IsPlaying(); }, 10)) << "Enter resumes after the countdown";

    ASSERT_TRUE(h.PressKey("Escape"));
    ASSERT_TRUE(stage()->IsPause());
    ASSERT_TRUE(h.PressKey("Down"));
    EXPECT_EQ(Focused(h), "GiveUp");
    ASSERT_TRUE(h.PressKey("Return"));
    EXPECT_TRUE(stage()->IsGivenUp());
    ASSERT_TRUE(h.WaitScene("SelectMusic"));
    EXPECT_EQ(h.root().road().scenes(), (std::vector<std::string>{"Logo", "Login", "DailyCheck", "SelectMusic", "MainStage", "SelectMusic"}));
}

}  // namespace
