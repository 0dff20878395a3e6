// One day of the attendance board from its template, over small tables: a goods day, the song day
// whose song the song table does not know, and a day without a row.
#include <gtest/gtest.h>

#include "app/attend/attend_components.h"
#include "app/attend/daily_check_item.h"
#include "content/db_mgr.h"
#include "engine/render/label.h"
#include "engine/render/sprite_renderer.h"
#include "tests/app/support/app_world.h"

namespace {

// Each test gets its own fixture, so the world and the table rows start afresh. The world is a
// member and so outlives TearDown, which releases the tables while the world still exists.
struct DayItem : ::testing::Test {
    app::test::AppWorld w;
    // The comma expression releases any instance left by an earlier test before Ins() is called,
    // so the reference is bound after the release and rows added elsewhere can't leak in.
    content::DBMgr& db = (content::DBMgr::Release(), content::DBMgr::Ins());

    void SetUp() override {
        app::RegisterAttendComponents(w.registry);
        // The three rows work as a chain: day 1 finds this row, its tile name "tile_pp" finds the
        // resource path row, and that gives the sprite "icon_check_pp". The value 1234 has four
        // digits so that the label's thousands comma shows.
        db.DailyCheckTable.Add(1, DB::Check{1, "tile_pp", 1, DB::REWARD_TYPE::PP, "", 1234});
        db.DailyCheckSongTable.Add(1, DB::CheckSong{1, "tile_song", DB::REWARD_TYPE::Music, "no-such-song", 1});
        db.ResourcePathTable.Add("tile_pp", DB::ResourcePath{"tile_pp", 1, "icon_check_pp", "PP"});
    }
    void TearDown() override { content::DBMgr::Release(); }

    // Null when the template can't be instantiated or lacks the component, hence the ASSERT_TRUE
    // after each call.
    app::DailyCheckItem* Make() {
        engine::GameObject* o = w.Instantiate("monthly_bonus", "DailyCheckItem");
        return o ? o->GetComponent<app::DailyCheckItem>() : nullptr;
    }
    // The object must carry a Label; the pointer is not checked.
    static std::string Text(engine::GameObject* o) { return o->GetComponent<engine::Label>()->text(); }
};

TEST_F(DayItem, AGoodsDayShowsItsTileAndCountAndTheSongDayWithoutASongNoTitle) {
    app::DailyCheckItem* goods = Make();
    ASSERT_TRUE(goods);
    goods->Set(1);
    EXPECT_EQ(goods->Index, 1);
    EXPECT_EQ(Text(goods->rewardLabel), "1,234");
    EXPECT_EQ(goods->icon->GetComponent<engine::SpriteRenderer>()->sprite(), "icon_check_pp");
    EXPECT_TRUE(goods->icon->activeSelf());
    EXPECT_FALSE(goods->songIcon->activeSelf());

    app::DailyCheckItem* song = Make();
    ASSERT_TRUE(song);
    // In the first cycle day 21 reads song row 1, whose song was never added to the song table.
    song->Set(21);
    EXPECT_EQ(Text(song->rewardLabel), "");
    EXPECT_FALSE(song->icon->activeSelf());
    EXPECT_FALSE(song->songIcon->activeSelf()) << "no picture for a song the table does not know";
}

TEST_F(DayItem, ADayWithoutARowKeepsItsLookAndGetShowsTheCheckMark) {
    app::DailyCheckItem* item = Make();
    ASSERT_TRUE(item);
    // Copies taken before Set, so the comparison holds whatever look the template starts with.
    const std::string before = Text(item->rewardLabel);
    const std::string sprite = item->icon->GetComponent<engine::SpriteRenderer>()->sprite();
    item->Set(2);
    EXPECT_EQ(Text(item->rewardLabel), before);
    EXPECT_EQ(item->icon->GetComponent<engine::SpriteRenderer>()->sprite(), sprite);
    EXPECT_FALSE(item->checkMark->activeSelf());
    item->SetTrigger("Get");
    // The mark is looked at only after half a second of world time, not straight after the
    // trigger.
    w.Advance(0.5);
    EXPECT_TRUE(item->marked());
    EXPECT_TRUE(item->checkMark->activeSelf());
}

}  // namespace
