// The rules behind the result popups, as tables: the SSS reward split by the Cheer table, the level-up
// numbers, the grade names and the grade effect's frame clock.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "app/result/grade_names.h"
#include "app/result/ui_grade_animation_ef.h"
#include "app/result/ui_level_up_popup.h"
#include "app/result/ui_sss_reward_popup.h"

namespace app {
namespace {

TEST(SSSRewardSplit, TwoHalvesOnlyWhenTheItemsCheerEntryDoubles) {
    // Cheer group 2 by item count: 1 → effect 2 (doubling), 2 → effect 1; no entry for 3. Group 2 also
    // has an entry for 0 items that doubles, which must not count: no item was used.
    UISSSRewardPopup::CheerTable cheers;
    Utility::OrderedMap<std::int32_t, DB::Cheer> group;
    group.Add(0, DB::Cheer{2, 0});
    group.Add(1, DB::Cheer{2, 0});
    group.Add(2, DB::Cheer{1, 0});
    cheers.Add(UISSSRewardPopup::kSSSRewardCheerGroup, group);
    Utility::OrderedMap<std::int32_t, DB::Cheer> other;
    other.Add(3, DB::Cheer{2, 0});
    cheers.Add(1, other);

    struct Case {
        int reward, items;
        std::vector<int> shown;
    };
    for (const Case& c : {Case{10, 1, {5, 5}}, Case{11, 1, {5, 5}}, Case{10, 0, {10}}, Case{10, 2, {10}},
                          Case{10, 3, {10}}, Case{10, -1, {10}}}) {
        SCOPED_TRACE(::testing::Message() << c.reward << " with " << c.items << " items");
        EXPECT_EQ(UISSSRewardPopup::Items(c.reward, c.items, cheers), c.shown);
    }
    EXPECT_EQ(UISSSRewardPopup::Items(10, 1, UISSSRewardPopup::CheerTable{}), std::vector<int>{10});
}

TEST(LevelUpNumbers, ShowTheLevelBeforeThenTheNewOneNeverBelowOne) {
    struct Case {
        int level, before, after;
    };
    for (const Case& c : {Case{2, 1, 2}, Case{10, 9, 10}, Case{1, 1, 1}}) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(UILevelUPPopup::Numbers(c.level), std::make_pair(c.before, c.after));
    }
}

TEST(GradeNames, EachGradeHasItsSpriteBadgeAndEffectAndTheRestAreF) {
    struct Case {
        int grade;
        const char* suffix;
    };
    for (const Case& c : {Case{10, "sss"}, Case{9, "ss"}, Case{8, "s"}, Case{7, "aaa"}, Case{6, "aa"}, Case{5, "a"},
                          Case{4, "b"}, Case{3, "c"}, Case{2, "d"}, Case{1, "f"}, Case{0, "f"}, Case{11, "f"},
                          Case{-3, "f"}}) {
        SCOPED_TRACE(c.grade);
        EXPECT_EQ(GradeSpriteName(c.grade), std::string("grade_") + c.suffix);
        EXPECT_EQ(GradeBadgeName(c.grade), std::string("score_") + c.suffix);
        EXPECT_EQ(GradeEffectName(c.grade), std::string("ef_") + c.suffix);
    }
}

TEST(GradeFrameClock, SpeedIsSharedByTheFramesAndTheEndLoopsOrStops) {
    struct Case {
        double elapsed;
        int count;
        float speed;
        bool loop;
        int frame;
    };
    // Four frames over 1.2 s: 0.3 s each.
    for (const Case& c : {Case{0, 4, 1.2f, false, 0}, Case{0.29, 4, 1.2f, false, 0}, Case{0.3, 4, 1.2f, false, 1},
                          Case{1.19, 4, 1.2f, false, 3}, Case{1.2, 4, 1.2f, false, -1}, Case{1.2, 4, 1.2f, true, 0},
                          Case{2.05, 4, 1.2f, true, 2}, Case{0, 0, 1.2f, false, -1}, Case{0, 0, 1.2f, true, -1},
                          Case{0, 3, 0, false, -1}, Case{5, 3, 0, true, 0}}) {
        SCOPED_TRACE(::testing::Message() << c.elapsed << " s, " << c.count << " frames over " << c.speed
                                          << (c.loop ? " looping" : ""));
        EXPECT_EQ(UIGradeAnimationEF::FrameAt(c.elapsed, c.count, c.speed, c.loop), c.frame);
    }
}

}  // namespace
}  // namespace app
