// The real client from its start: it patches and signs a guest in at its own embedded server, shows the song list,
// and a click on a chart's row (or the arrow keys and Enter) takes it into the stage with that chart.
// The list is photographed in both orientations, and the client can be built again in the same process.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/program/song_list_screen.h"
#include "app/root/scene_road.h"
#include "engine/render/label.h"
#include "engine/scene/game_object.h"
#include "engine/scene/screen_point.h"
#include "online/game/game_mgr.h"
#include "tests/app/root/song_list_rows.h"
#include "tests/support/screen_harness.h"

namespace {

using test::ScreenHarness;

// Bright pixels (text) in a band across the screen at a row's height.
int BrightPixelsAround(const engine::Image& image, engine::Vec2 at) {
    int bright = 0;
    for (int y = static_cast<int>(at.y) - 12; y <= static_cast<int>(at.y) + 12; ++y)
        for (int x = 0; x < image.width; ++x) {
            const auto p = image.At(x, y);
            if (p.r + p.g + p.b > 300) ++bright;
        }
    return bright;
}

TEST(ClientStart, FromTheStartToTheSongListAndAClickedChartIntoTheStage) {
    ScreenHarness h;
    ASSERT_TRUE(h.ok()) << h.error();
    ASSERT_TRUE(h.WaitScene("SelectMusic"));
    EXPECT_EQ(h.root().road().scenes(), (std::vector<std::string>{"Logo", "Login", "SelectMusic"}));
    EXPECT_TRUE(h.session().signedIn());

    const auto charts = app::SongListScreen::Charts();
    ASSERT_GT(charts.size(), 2u);
    const app::StageRequest& chosen = charts[2];
    EXPECT_EQ(h.LabelText("SongList/Row2").rfind(chosen.song, 0), 0u) << h.LabelText("SongList/Row2");

    ASSERT_TRUE(h.Click("SongList/Row2"));
    ASSERT_TRUE(h.WaitScene("MainStage"));
    EXPECT_EQ(h.root().road().scenes(), (std::vector<std::string>{"Logo", "Login", "SelectMusic", "MainStage"}));
    EXPECT_EQ(h.game().PlaySongInfo.Index, chosen.song);
    EXPECT_EQ(h.game().PlaySongInfo.Type, chosen.type);
    EXPECT_EQ(h.game().PlaySongInfo.Level, chosen.level);
}

TEST(ClientStart, TheArrowKeysAndEnterChooseAChartToo) {
    ScreenHarness h;
    ASSERT_TRUE(h.ok()) << h.error();
    ASSERT_TRUE(h.WaitScene("SelectMusic"));
    // The list keeps the chart chosen last in this process: the row to expect is the one lit after Down.
    ASSERT_TRUE(h.PressKey("Down"));
    const std::string lit = test::LitRow(h);
    ASSERT_FALSE(lit.empty()) << "no row is lit";
    ASSERT_TRUE(h.PressKey("Return"));
    ASSERT_TRUE(h.WaitScene("MainStage"));
    const auto& song = h.game().PlaySongInfo;
    const std::string chart = std::string(song.Type == 1 ? "double " : "single ") + std::to_string(song.Level);
    EXPECT_EQ(lit.rfind(song.Index, 0), 0u) << lit;
    EXPECT_EQ(lit.substr(lit.size() - chart.size()), chart) << lit;
}

TEST(ClientStart, TheSongListShowsInBothOrientationsAndLeadsToTheStage) {
    const struct {
        int width, height;
        engine::Orientation orientation;
        const char* file;
        const char* stageFile;
    } cases[] = {
        {1280, 720, engine::Orientation::kLandscapeLeft, "song_list_landscape.png", "stage_landscape.png"},
        {720, 1280, engine::Orientation::kPortrait, "song_list_portrait.png", "stage_portrait.png"},
    };
    for (const auto& c : cases) {
        test::ScreenHarnessOptions o;
        o.screenshots = true;
        o.width = c.width;
        o.height = c.height;
        o.orientation = c.orientation;
        ScreenHarness h(o);
        ASSERT_TRUE(h.ok()) << h.error();
        ASSERT_TRUE(h.WaitScene("SelectMusic")) << c.file;
        auto image = h.Capture();
        ASSERT_TRUE(image.ok()) << image.error().message;
        EXPECT_EQ(image->width, c.width);
        EXPECT_EQ(image->height, c.height);
        // Kept beside the test binary for a look.
        EXPECT_TRUE(h.Screenshot(c.file));
        for (const char* row : {"SongList/Title", "SongList/Row0", "SongList/Row5"}) {
            engine::GameObject* o = h.Find(row);
            ASSERT_NE(o, nullptr) << row;
            const auto at = engine::ScreenPointOf(*o);
            ASSERT_TRUE(at) << row << " off screen in " << c.file;
            EXPECT_GT(BrightPixelsAround(*image, at->screen), 100) << row << " shows no text in " << c.file;
        }
        // And the stage it leads to, for a look.
        ASSERT_TRUE(h.Click("SongList/Row6"));
        ASSERT_TRUE(h.WaitScene("MainStage")) << c.stageFile;
        h.Advance(2);
        EXPECT_TRUE(h.Screenshot(c.stageFile));
    }
}

TEST(ClientStart, AnInputScriptLineOnAMissingObjectEndsTheRunNamingTheLine) {
    ScreenHarness h;
    ASSERT_TRUE(h.ok()) << h.error();
    ASSERT_TRUE(h.host().QueueInputScript("wait-scene SelectMusic\n\n0.5 click SongList/Row999\n", "list.txt"));
    ASSERT_TRUE(h.WaitScene("SelectMusic"));
    h.Advance(2);
    ASSERT_TRUE(h.host().script_error());
    EXPECT_EQ(h.host().script_error()->message, "list.txt:3: click SongList/Row999: no such object");
    EXPECT_TRUE(h.host().quitting());
}

}  // namespace
