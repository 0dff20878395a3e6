// A play that breaks off (no pad is ever hit, so the life gauge runs out) shows the stage-break scene,
// whose Next goes on to the song screen. Photographed in both orientations.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/screen_harness.h"

namespace {

using test::ScreenHarness;
using test::ScreenHarnessOptions;

TEST(StageBreakScreen, ABrokenPlayShowsTheStageBreakAndGoesOnToTheSongScreen) {
    const struct {
        int width, height;
        engine::Orientation orientation;
        const char* file;
    } cases[] = {
        {1280, 720, engine::Orientation::kLandscapeLeft, "stage_break_1280x720.png"},
        {720, 1280, engine::Orientation::kPortrait, "stage_break_720x1280.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        ScreenHarnessOptions o;
        o.screenshots = true;
        o.width = c.width;
        o.height = c.height;
        o.orientation = c.orientation;
        ScreenHarness h(o);
        ASSERT_TRUE(h.ok()) << h.error();
        ASSERT_TRUE(h.WaitScene("SelectMusic"));
        ASSERT_TRUE(h.Click("MusicSelect/TopBar/Play"));
        ASSERT_TRUE(h.WaitActive("MusicSelect/StartPopup/Frame/Start"));
        ASSERT_TRUE(h.Click("MusicSelect/StartPopup/Frame/Start"));
        ASSERT_TRUE(h.WaitScene("MainStage"));
        // Nobody plays: every note is missed until the gauge is empty.
        ASSERT_TRUE(h.WaitScene("StageBreak", 300));
        h.Advance(2.5);  // its button shows 2 s after the scene starts
        EXPECT_TRUE(h.Screenshot(c.file));
        ASSERT_TRUE(h.Click("StageBreak/Next"));
        ASSERT_TRUE(h.WaitScene("SelectMusic"));
        EXPECT_EQ(h.root().road().scenes(),
                  (std::vector<std::string>{"Logo", "Login", "SelectMusic", "MainStage", "StageBreak", "SelectMusic"}));
    }
}

}  // namespace
