// The real client from its start: it patches and signs a guest in at its own embedded server, shows the song
// screen, and the front song opened (by its play button or Enter) and started on the start popup takes it
// into the stage with the chosen chart. The screen is photographed in both orientations, and the client can
// be built again in the same process.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/select/scroll_music_select.h"
#include "content/db_mgr.h"
#include "app/root/scene_road.h"
#include "engine/render/label.h"
#include "engine/scene/game_object.h"
#include "engine/scene/screen_point.h"
#include "online/game/game_mgr.h"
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

// The song at the front of the ring ("" when none).
std::string FrontSong() {
    auto* ring = app::Scroll_MusicSelect::Ins();
    return ring ? ring->Ring().CurrentSongIndex().value_or("") : "";
}

// The chart at `place` of the song's single-then-double list.
std::pair<int, int> ChartAt(const std::string& song, int place) {
    const DB::Song* row = content::DBMgr::Ins().SongTable.Find(song);
    if (!row) return {-1, -1};
    for (auto type : {DB::Song::STEP::Single, DB::Song::STEP::Double}) {
        const auto* levels = row->Levels->Find(type);
        if (!levels) continue;
        for (int level : *levels)
            if (place-- == 0) return {static_cast<int>(type), level};
    }
    return {-1, -1};
}

TEST(ClientStart, FromTheStartToTheSongScreenAndAChosenChartIntoTheStage) {
    ScreenHarness h;
    ASSERT_TRUE(h.ok()) << h.error();
    ASSERT_TRUE(h.WaitScene("SelectMusic"));
    EXPECT_EQ(h.root().road().scenes(), (std::vector<std::string>{"Logo", "Login", "DailyCheck", "SelectMusic"}));
    EXPECT_GT(h.game().MyInfo.GameID_Number, 0) << "not signed in";

    const std::string front = FrontSong();
    ASSERT_FALSE(front.empty());
    ASSERT_TRUE(h.Click("MusicSelect/TopBar/Play"));
    ASSERT_TRUE(h.WaitActive("MusicSelect/StartPopup/Frame/Start"));
    ASSERT_TRUE(h.Click("MusicSelect/StartPopup/Frame/Charts/Item1"));
    ASSERT_TRUE(h.Click("MusicSelect/StartPopup/Frame/Start"));
    ASSERT_TRUE(h.WaitScene("MainStage"));
    EXPECT_EQ(h.root().road().scenes(), (std::vector<std::string>{"Logo", "Login", "DailyCheck", "SelectMusic", "MainStage"}));
    const auto [type, level] = ChartAt(front, 1);
    EXPECT_EQ(h.game().PlaySongInfo.Index, front);
    EXPECT_EQ(h.game().PlaySongInfo.Type, type);
    EXPECT_EQ(h.game().PlaySongInfo.Level, level);
}

TEST(ClientStart, TheArrowKeysTurnTheRingAndEnterOpensAndStartsTheSong) {
    ScreenHarness h;
    ASSERT_TRUE(h.ok()) << h.error();
    ASSERT_TRUE(h.WaitScene("SelectMusic"));
    const std::string first = FrontSong();
    ASSERT_TRUE(h.PressKey("Right"));
    ASSERT_TRUE(h.RunUntil([&] { return !app::Scroll_MusicSelect::Ins()->IsMoving() && FrontSong() != first; }, 5));
    ASSERT_TRUE(h.PressKey("Left"));
    ASSERT_TRUE(h.RunUntil([&] { return !app::Scroll_MusicSelect::Ins()->IsMoving() && FrontSong() == first; }, 5));
    // The first song of a new player is a free one whose music came with the patch: Enter opens it,
    // and Enter again starts it with the chart the popup chose.
    ASSERT_TRUE(h.PressKey("Return"));
    ASSERT_TRUE(h.WaitActive("MusicSelect/StartPopup/Frame/Start", 5));
    ASSERT_TRUE(h.PressKey("Return"));
    ASSERT_TRUE(h.WaitScene("MainStage"));
    EXPECT_EQ(h.game().PlaySongInfo.Index, first);
}

TEST(ClientStart, TheSongScreenShowsInBothOrientationsAndLeadsToTheStage) {
    const struct {
        int width, height;
        engine::Orientation orientation;
        const char* file;
        const char* stageFile;
    } cases[] = {
        {1280, 720, engine::Orientation::kLandscapeLeft, "song_screen_landscape.png", "stage_landscape.png"},
        {720, 1280, engine::Orientation::kPortrait, "song_screen_portrait.png", "stage_portrait.png"},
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
        h.Advance(2);  // the jackets and the best scores arrive
        auto image = h.Capture();
        ASSERT_TRUE(image.ok()) << image.error().message;
        EXPECT_EQ(image->width, c.width);
        EXPECT_EQ(image->height, c.height);
        // Kept beside the test binary for a look.
        EXPECT_TRUE(h.Screenshot(c.file));
        for (const char* text : {"MusicSelect/TopBar/Title", "MusicSelect/BottomInfo/Bar/Position"}) {
            engine::GameObject* object = h.Find(text);
            ASSERT_NE(object, nullptr) << text;
            const auto at = engine::ScreenPointOf(*object);
            ASSERT_TRUE(at) << text << " off screen in " << c.file;
            EXPECT_GT(BrightPixelsAround(*image, at->screen), 100) << text << " shows no text in " << c.file;
        }
        // And the stage it leads to, for a look.
        ASSERT_TRUE(h.Click("MusicSelect/TopBar/Play"));
        ASSERT_TRUE(h.WaitActive("MusicSelect/StartPopup/Frame/Start"));
        ASSERT_TRUE(h.Click("MusicSelect/StartPopup/Frame/Start"));
        ASSERT_TRUE(h.WaitScene("MainStage")) << c.stageFile;
        h.Advance(2);
        EXPECT_TRUE(h.Screenshot(c.stageFile));
    }
}

TEST(ClientStart, AnInputScriptLineOnAMissingObjectEndsTheRunNamingTheLine) {
    ScreenHarness h;
    ASSERT_TRUE(h.ok()) << h.error();
    ASSERT_TRUE(h.host().QueueInputScript("wait-scene SelectMusic\n\n0.5 click MusicSelect/Ring/Pivot/Item99\n", "list.txt"));
    ASSERT_TRUE(h.WaitScene("SelectMusic"));
    h.Advance(2);
    ASSERT_TRUE(h.host().script_error());
    EXPECT_EQ(h.host().script_error()->message, "list.txt:3: click MusicSelect/Ring/Pivot/Item99: no such object");
    EXPECT_TRUE(h.host().quitting());
}

}  // namespace
