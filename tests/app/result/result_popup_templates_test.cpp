// The result popups' templates with their components: every popup shows with its close control held
// for 2 s, then closes on a tap that runs onClose once; each fills its texts from the result answer;
// the reward slot shows one part by kind; the level-up popup changes its number after showing.
#include <gtest/gtest.h>

#include <string>

#include "app/popup/ui_reward_info.h"
#include "app/result/result_reward_popup.h"
#include "app/result/ui_best_score_popup.h"
#include "app/result/ui_level_up_popup.h"
#include "app/result/ui_sss_reward_popup.h"
#include "content/db_mgr.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "tests/app/result/result_popup_world.h"

namespace app::test {
namespace {

// Tries the four popup classes in turn and returns the first one found on the root, so a shared
// test can drive it through the ResultPopup base. A failed GetComponent stays null through the
// static_cast, which lets the loop skip it. A popup of a class not listed here comes back as null
// and stops the caller at its ASSERT.
ResultPopup* PopupOf(engine::GameObject* root) {
    for (ResultPopup* p : {static_cast<ResultPopup*>(root->GetComponent<UIBestScorePopup>()),
                           static_cast<ResultPopup*>(root->GetComponent<UISSSRewardPopup>()),
                           static_cast<ResultPopup*>(root->GetComponent<ResultRewardPopup>()),
                           static_cast<ResultPopup*>(root->GetComponent<UILevelUPPopup>())})
        if (p) return p;
    return nullptr;
}

// Runs one script over the names in kResultPopups. Time is stepped to both sides of the 2 s hold,
// so a hold that is clearly too short or too long fails.
TEST(ResultPopupTemplates, EachHoldsItsCloseFor2SecondsThenClosesOnceOnATap) {
    ResultPopupWorld s;
    for (const char* name : kResultPopups) {
        SCOPED_TRACE(name);
        engine::GameObject* root = s.Make(name);
        ASSERT_NE(root, nullptr);
        EXPECT_FALSE(root->activeSelf()) << "a popup starts hidden";
        ResultPopup* popup = PopupOf(root);
        ASSERT_NE(popup, nullptr);
        auto* close = root->Find("Body/Close")->GetComponent<engine::Button>();
        ASSERT_NE(close, nullptr);
        // The popup must hold the same button the test clicks; otherwise the interactable checks
        // below would watch a control the popup doesn't govern.
        ASSERT_EQ(popup->closeControl, &close->gameObject());
        // The callback captures this counter by reference, so the root is destroyed before the
        // pass ends and the counter goes out of scope.
        int closed = 0;
        popup->onClose = [&closed] { ++closed; };

        popup->Show();
        s.w.Frame();
        EXPECT_TRUE(popup->IsShown());
        EXPECT_FALSE(close->interactable());
        // With the frame above this is a little over 1.9 s, still inside the hold.
        s.w.Advance(1.9);
        EXPECT_FALSE(close->interactable());
        // Emit raises the click directly, whatever interactable says, so the popup itself has to
        // refuse it: no onClose, and it stays shown.
        close->on_click.Emit();  // a click that reaches it anyway does nothing yet
        EXPECT_EQ(closed, 0);
        EXPECT_TRUE(popup->IsShown());

        // Brings the total just past 2.1 s, so the hold is over and the same click now closes the
        // popup.
        s.w.Advance(0.2);
        EXPECT_TRUE(close->interactable());
        close->on_click.Emit();
        EXPECT_EQ(closed, 1);
        EXPECT_FALSE(popup->IsShown());
        // A click on a popup that is already closed must not run onClose again, so the count stays
        // at 1.
        close->on_click.Emit();
        EXPECT_EQ(closed, 1);

        // Shown again (each popup is reused), the hold starts over.
        popup->Show();
        s.w.Frame();
        EXPECT_FALSE(close->interactable());
        s.w.world.Destroy(root);
        s.w.Frame();
    }
}

// Both popups read the same answer in the game state; which set of fields they show depends on the
// template they were made from.
TEST(ResultPopupTemplates, BestScorePopupsShowThePersonalAndTheWorldBest) {
    ResultPopupWorld s;
    auto& answer = s.game->ReceiveResultData;
    // There is no grade set among the world fields: the world popup takes its badge from this
    // Grade (9 gives score_ss), while the personal one uses MyBestGrade (8 gives score_s). The two
    // differ so that a mix-up would show.
    answer.Grade = 9;
    answer.MyBestScore = 987654;
    answer.MyBestAccuracy = 97.5f;
    answer.MyBestGrade = 8;
    answer.WorldBestScore = 1000000;
    // A whole number, to check that two decimals are still written: 100 becomes "100.00%".
    answer.WorldBestAccuracy = 100;

    engine::GameObject* mine = s.Make("MyBestScorePopup");
    engine::GameObject* world = s.Make("WorldBestScorePopup");
    mine->GetComponent<UIBestScorePopup>()->Show();
    world->GetComponent<UIBestScorePopup>()->Show();
    s.w.Frame();
    EXPECT_EQ(TextAt(mine, "Body/Score/Value"), "987,654");
    EXPECT_EQ(TextAt(mine, "Body/Accuracy/Value"), "97.50%");
    EXPECT_EQ(SpriteAt(mine, "Body/Grade"), "score_s");
    EXPECT_EQ(TextAt(world, "Body/Score/Value"), "1,000,000");
    EXPECT_EQ(TextAt(world, "Body/Accuracy/Value"), "100.00%");
    EXPECT_EQ(SpriteAt(world, "Body/Grade"), "score_ss");
}

// Reuses one slot for all the cases, so a part left on by an earlier kind would be caught by a
// later one. Kinds outside the named ones (9 and -2 here) fall back to the Goods part with the
// plain shoes icon, and PP shares its icon with RainbowShoes.
TEST(RewardSlot, ShowsOnePartByKindAndHidesTheOthers) {
    ResultPopupWorld s;
    engine::GameObject* root = s.Make("RewardInfo");
    ASSERT_NE(root, nullptr);
    auto* slot = root->GetComponent<UIRewardInfo>();
    ASSERT_NE(slot, nullptr);
    using K = DB::REWARD_TYPE;
    // Only the fields that belong to the shown part are compared: text for Song, Exp and Goods,
    // icon for Goods alone.
    struct Case {
        K kind;
        const char* shown;  // "" none, else "Song", "Exp" or "Goods"
        const char* text;
        const char* icon;
    };
    // One slot through every kind in turn: each Set hides what the one before showed.
    for (const Case& c : {Case{K::Shoes, "Goods", "12,345", "money_icon_shoes"}, Case{K::None, "", "", ""},
                          Case{K::Music, "Song", "??", ""}, Case{K::Exp, "Exp", "12,345", ""},
                          Case{K::GoldShoes, "Goods", "12,345", "money_icon_goldshoes"},
                          Case{K::RainbowShoes, "Goods", "12,345", "money_icon_RBshoes"},
                          Case{K::PP, "Goods", "12,345", "money_icon_RBshoes"},
                          Case{static_cast<K>(9), "Goods", "12,345", "money_icon_shoes"},
                          Case{static_cast<K>(-2), "Goods", "12,345", "money_icon_shoes"}}) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        slot->Set(c.kind, "s001", 12345);
        const std::string shown = c.shown;
        // The background follows the slot as a whole: it is hidden for None and shown for any
        // other kind in the table.
        EXPECT_EQ(ShownAt(root, "bg"), !shown.empty());
        EXPECT_EQ(ShownAt(root, "Song"), shown == "Song");
        EXPECT_EQ(ShownAt(root, "Exp"), shown == "Exp");
        EXPECT_EQ(ShownAt(root, "Goods"), shown == "Goods");
        if (shown == "Song") {
            EXPECT_EQ(TextAt(root, "Song/SongName"), c.text);
        }
        if (shown == "Exp") {
            EXPECT_EQ(TextAt(root, "Exp/ExpCount"), c.text);
        }
        if (shown == "Goods") {
            EXPECT_EQ(TextAt(root, "Goods/GoodsCount"), c.text);
            EXPECT_EQ(SpriteAt(root, "Goods/GoodsIcon"), c.icon);
        }
    }
}

// Takes one popup through its two modes: kEarned fills the slots with experience and shoes, kDrops
// with the two drops. The popup stays shown after the first Show, and later Set calls must change
// it in place.
TEST(ResultRewardPopup, EarningsThenDropsWithTheSecondDropOnlyAfterAFirst) {
    ResultPopupWorld s;
    engine::GameObject* root = s.Make("AddRewardPopup");
    auto* popup = root->GetComponent<ResultRewardPopup>();
    ASSERT_NE(popup, nullptr);
    Data::ReceiveResult answer;
    answer.AddExp = 1250;
    answer.AddShoes = 3;
    popup->Set(ResultRewardPopup::kEarned, answer);
    // ShownAt needs the parents active too, so the popup has to be open for the slot checks below
    // to mean anything.
    popup->Show();
    s.w.Frame();
    EXPECT_EQ(popup->rewardType(), 1);
    EXPECT_EQ(TextAt(root, "Body/Item1/Exp/ExpCount"), "1,250");
    EXPECT_EQ(TextAt(root, "Body/Item2/Goods/GoodsCount"), "3");
    EXPECT_EQ(SpriteAt(root, "Body/Item2/Goods/GoodsIcon"), "money_icon_shoes");
    // Both positions are read while the two slots stand where the template put them, before a
    // single drop moves the first one to the middle.
    const float leftX = root->Find("Body/Item1")->transform().localPosition().x;
    const float rightX = root->Find("Body/Item2")->transform().localPosition().x;

    struct Case {
        int drop1;
        int drop2;
        bool first, second;
    };
    // The cases are two drops, one drop, and a second drop without a first. In the last, drop2 is
    // 4 but drop1 is 0, so neither slot shows.
    for (const Case& c : {Case{3, 1, true, true}, Case{1, 0, true, false}, Case{0, 4, false, false}}) {
        SCOPED_TRACE(::testing::Message() << "drops " << c.drop1 << ", " << c.drop2);
        answer.Drop1MainType = c.drop1;
        answer.Drop1SubType = "s002";
        answer.Drop1Value = 1;
        answer.Drop2MainType = c.drop2;
        answer.Drop2Value = 20;
        popup->Set(ResultRewardPopup::kDrops, answer);
        EXPECT_EQ(popup->rewardType(), 2);
        EXPECT_EQ(ShownAt(root, "Body/Item1/bg"), c.first);
        EXPECT_EQ(ShownAt(root, "Body/Item2/bg"), c.second);
        // One drop sits in the middle; two sit where the template puts them.
        EXPECT_FLOAT_EQ(root->Find("Body/Item1")->transform().localPosition().x,
                        c.second ? leftX : (leftX + rightX) / 2);
    }
    // Follows the case that hid both slots, so it also checks that they come back. Drop2Value is
    // still 20 from the loop, which is the count expected below.
    answer.Drop1MainType = 3;
    answer.Drop2MainType = 1;
    popup->Set(ResultRewardPopup::kDrops, answer);
    EXPECT_EQ(TextAt(root, "Body/Item1/Song/SongName"), "??");
    EXPECT_EQ(TextAt(root, "Body/Item2/Goods/GoodsCount"), "20");
    EXPECT_EQ(SpriteAt(root, "Body/Item2/Goods/GoodsIcon"), "money_icon_goldshoes");
}

// Shows the same reward of 40 with one item used and then with none, and checks that Show refills
// the slots from the current game state.
TEST(SSSRewardPopup, ShowsTwoGoldShoeItemsWhenTheItemDoublesElseOne) {
    ResultPopupWorld s;
    // DBMgr is reached through a static and not through this test's world, so it is released here
    // and again at the end to keep cheer entries from passing between tests.
    content::DBMgr::Release();
    Utility::OrderedMap<std::int32_t, DB::Cheer> group;
    // Using 1 item maps to effect 2, the doubling one, so 40 is shown as two slots of 20.
    group.Add(1, DB::Cheer{2, 0});
    content::DBMgr::Ins().CheerTable.Add(UISSSRewardPopup::kSSSRewardCheerGroup, group);
    s.game->ReceiveResultData.SSSReward = 40;
    engine::GameObject* root = s.Make("SSSRewardPopup");
    auto* popup = root->GetComponent<UISSSRewardPopup>();

    // Sets how many items were used. Reading it back first separates a failure to store the count
    // from a failure in the popup.
    s.game->PlaySettingInfo.set_SSSReward(1);
    ASSERT_EQ(s.game->PlaySettingInfo.SSSReward(), 1);
    popup->Show();
    s.w.Frame();
    EXPECT_TRUE(ShownAt(root, "Body/Item2"));
    EXPECT_EQ(TextAt(root, "Body/Item1/Goods/GoodsCount"), "20");
    EXPECT_EQ(TextAt(root, "Body/Item2/Goods/GoodsCount"), "20");
    EXPECT_EQ(SpriteAt(root, "Body/Item1/Goods/GoodsIcon"), "money_icon_goldshoes");

    // With no item used the table entry doesn't apply: the second slot hides and the first shows
    // the full 40.
    s.game->PlaySettingInfo.set_SSSReward(0);
    popup->Show();
    s.w.Frame();
    EXPECT_FALSE(ShownAt(root, "Body/Item2"));
    EXPECT_EQ(TextAt(root, "Body/Item1/Goods/GoodsCount"), "40");
    content::DBMgr::Release();
}

// One popup serves both levels, so the second pass also checks that Set and Show go back to a
// "before" number after the earlier change. Level 10 covers the step from one digit to two.
TEST(LevelUpPopup, ShowsTheLevelBeforeThenTheNewLevelAfterItsChange) {
    ResultPopupWorld s;
    engine::GameObject* root = s.Make("LevelUpPopup");
    auto* popup = root->GetComponent<UILevelUPPopup>();
    ASSERT_NE(popup, nullptr);
    struct Case {
        int level;
        const char* before;
        const char* after;
    };
    for (const Case& c : {Case{2, "1", "2"}, Case{10, "9", "10"}}) {
        SCOPED_TRACE(c.level);
        popup->Set(c.level);
        popup->Show();
        s.w.Frame();
        EXPECT_EQ(TextAt(root, "Body/Level/Value"), c.before);
        // Waits are fractions of the popup's own changeSeconds, so retuning it doesn't break the
        // test: 0.8 of it is before the change, and 0.3 more makes 1.1, just after.
        s.w.Advance(popup->changeSeconds * 0.8);
        EXPECT_EQ(TextAt(root, "Body/Level/Value"), c.before);
        s.w.Advance(popup->changeSeconds * 0.3);
        EXPECT_EQ(TextAt(root, "Body/Level/Value"), c.after);
        // The number's scale is checked only after a further second, when its swell must be back
        // to exactly 1.
        s.w.Advance(1.0);
        EXPECT_FLOAT_EQ(root->Find("Body/Level/Value")->transform().localScale().x, 1.0f) << "the swell settles";
        popup->Close();
    }
}

}  // namespace
}  // namespace app::test
