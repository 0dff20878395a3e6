// A play that breaks off (no pad is ever hit, so the life gauge runs out) shows the stage-break scene,
// whose Next goes on to the song screen. Played in a wide and in a tall window (a portrait play, whose
// break turns the window to landscape), and photographed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/screen_harness.h"

namespace {

using test::ScreenHarness;

TEST(StageBreakScreen, ABrokenPlayShowsTheStageBreakAndGoesOnToTheSongScreen) {
    for (const test::ScreenShape& c : test::kScreenShapes) {
        SCOPED_TRACE(c.name);
        ScreenHarness h(test::PicturesIn(c));
        ASSERT_TRUE(h.ok()) << h.error();
        ASSERT_TRUE(h.WaitScene("SelectMusic"));
        // A tall window is a player who plays in portrait: the stage and its break keep that shape.
        const bool portrait = c.height > c.width;
        h.game().PlaySettingInfo.set_IsPortraitMode(portrait);
        ASSERT_TRUE(h.Click("MusicSelect/TopBar/Play"));
        ASSERT_TRUE(h.WaitActive("MusicSelect/StartPopup/Frame/Start"));
        ASSERT_TRUE(h.Click("MusicSelect/StartPopup/Frame/Start"));
        const std::string stageScene = portrait ? "MainStage_2" : "MainStage";
        ASSERT_TRUE(h.WaitScene(stageScene));
        // Nobody plays: every note is missed until the gauge is empty.
        ASSERT_TRUE(h.WaitScene("StageBreak", 300));
        h.Advance(2.5);  // its button shows 2 s after the scene starts
        // The stage break allows only the landscape orientations: a portrait play turns the window.
        EXPECT_GT(h.world().screen_size().x, h.world().screen_size().y) << "the window's shape";
        EXPECT_TRUE(h.Screenshot(std::string("stage_break_") + c.name + ".png"));
        ASSERT_TRUE(h.Click("StageBreak/Next"));
        ASSERT_TRUE(h.WaitScene("SelectMusic"));
        EXPECT_EQ(h.root().road().scenes(),
                  (std::vector<std::string>{"Logo", "Login", "DailyCheck", "SelectMusic", stageScene, "StageBreak", "SelectMusic"}));
    }
}

}  // namespace
