// The popups of the real client by keyboard, as a player meets them: the quit question over the song
// list and the pause popup over a stage. A popup takes the arrows, Enter and the back key, and nothing
// under it sees a key or a tap while it is up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_navigation.h"
#include "stage/manager/new_kv_main_stage_game_mgr.h"
#include "tests/app/root/song_list_rows.h"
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

TEST(PopupKeysScreen, TheQuitQuestionOverTheSongListTakesEveryKeyAndTapUntilItCloses) {
    ScreenHarness h;
    ASSERT_TRUE(h.ok()) << h.error();
    ASSERT_TRUE(h.WaitScene("SelectMusic"));
    ASSERT_NE(ExitPopup(h), nullptr);
    EXPECT_FALSE(ExitPopup(h)->activeInHierarchy());

    ASSERT_TRUE(h.PressKey("Escape"));
    ASSERT_TRUE(ExitPopup(h)->activeInHierarchy()) << "the back key on the list asks whether to quit";
    EXPECT_EQ(Focused(h), "Confirm");
    // The arrows and Enter belong to the popup now: Down moves its focus, not the list's lit row, and a
    // tap on a row of the list behind does not reach it.
    const std::string lit = test::LitRow(h);
    ASSERT_FALSE(lit.empty());
    ASSERT_TRUE(h.PressKey("Down"));
    EXPECT_EQ(Focused(h), "Cancel");
    EXPECT_EQ(test::LitRow(h), lit) << "the list under the popup took the key";
    EXPECT_FALSE(h.Click("SongList/Row2")) << "the list under the popup took a tap";
    ASSERT_TRUE(h.PressKey("Left"));
    EXPECT_EQ(Focused(h), "Confirm");
    ASSERT_TRUE(h.PressKey("Right"));
    EXPECT_EQ(Focused(h), "Cancel");
    ASSERT_TRUE(h.PressKey("Return"));
    EXPECT_FALSE(ExitPopup(h)->activeInHierarchy());
    // The Enter that closed the popup did not start a chart of the list.
    h.Advance(3);
    EXPECT_EQ(h.CurrentScene(), "SelectMusic");
    EXPECT_EQ(h.root().road().scenes(), (std::vector<std::string>{"Logo", "Login", "SelectMusic"}));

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
    ASSERT_TRUE(h.Click("SongList/Row0"));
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
    EXPECT_EQ(h.root().road().scenes(), (std::vector<std::string>{"Logo", "Login", "SelectMusic", "MainStage", "SelectMusic"}));
}

}  // namespace
