// The quest screen in the whole client, opened from the song screen's top bar. The quests' targets are
// lowered on both sides (the server's tables and the client's, as a content change would do) so that
// one play completes the daily and weekly play quests; a perfect automatic play is an SSS, which
// completes the first SSS achievement. Two plays, then the claims of the three kinds, each showing its
// reward and the next quest of its chain; the red dot follows the claimable quests throughout. The next
// UTC day the server refuses the old day's daily claim, and a second start of the same player finds the
// daily quests reset and the others kept.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/quest/quest_main.h"
#include "app/quest/quest_scroll_item.h"
#include "app/quest/scroll_main.h"
#include "content/db_mgr.h"
#include "engine/ui/button.h"
#include "server/service/clock.h"
#include "tests/support/screen_harness.h"

namespace {

using test::ScreenHarness;
using test::ScreenHarnessOptions;
using KIND = DB::Quest::KIND;

const std::string kPopup = "MusicSelect/Center/QuestPopup";
const std::string kBody = kPopup + "/Body/";
const std::string kShoes = "MusicSelect/BottomInfo/Bar/Goods/Goods1/Value";
constexpr long long kMonday = 1767600000;  // 2026-01-05 08:00 UTC, a Monday

// The play quests of the daily and weekly kinds and their next quests: (id, target).
const std::pair<int, int> kTargets[] = {{1021, 1}, {1022, 5}, {2021, 1}, {2022, 40}};

void LowerTargets(nlohmann::json& tables) {
    for (auto& row : tables["quests"])
        for (auto [id, target] : kTargets)
            if (row["ID"] == id) row["Value"] = target;
}

// The client's copy of the same change, once the sign-in has read its tables.
void LowerClientTargets(online::GameMgr& game) {
    auto& db = content::DBMgr::Ins();
    for (KIND kind : {KIND::Daily, KIND::Weekly})
        for (auto& row : db.QuestTable[kind][2])
            for (auto [id, target] : kTargets)
                if (row.ID == id) row.Value = target;
    // Recount the dots against the changed targets (a count of nothing changes no progress).
    game.SetUpdateQeustInfo(DB::Quest::TYPE::None, 0);
}

ScreenHarnessOptions Options(const server::Clock* clock, const std::filesystem::path& dataDir) {
    ScreenHarnessOptions o = test::PicturesIn(test::kScreenShapes[0]);
    o.serverTables = LowerTargets;
    o.serverClock = clock;
    o.dataDir = dataDir;
    return o;
}

::testing::AssertionResult Play(ScreenHarness& h) {
    if (auto r = h.Click("MusicSelect/TopBar/Play"); !r) return r;
    if (auto r = h.WaitActive("MusicSelect/StartPopup/Frame/Start", 10); !r) return r;
    if (auto r = h.Click("MusicSelect/StartPopup/Frame/Start"); !r) return r;
    if (auto r = h.WaitScene("MainStage"); !r) return r;
    if (!h.PlayAutomatically()) return ::testing::AssertionFailure() << "no stage to play";
    if (auto r = h.WaitScene("Result", 400); !r) return r;
    // Through the result's sequence to the song list.
    const bool next = h.RunUntil(
        [&] {
            if (h.Shown("Result/Right/Next/Button")) return true;
            if (engine::GameObject* center = h.Find("Result/Center"))
                for (const auto& child : center->children())
                    if (child->activeSelf() && h.Shown("Result/Center/" + child->name() + "/Body/Close")) {
                        h.Advance(2.1);
                        (void)h.Click("Result/Center/" + child->name() + "/Body/Close");
                        break;
                    }
            return false;
        },
        120);
    if (!next) return ::testing::AssertionFailure() << "the result's next button never showed";
    if (auto r = h.Click("Result/Right/Next/Button"); !r) return r;
    return h.WaitScene("SelectMusic");
}

app::ScrollMain& View(KIND kind) {
    auto* screen = app::QuestMain::Ins();
    EXPECT_NE(screen, nullptr);
    return *screen->view(kind);
}

// The row of a family in the open tab (its object path too), or null.
app::QuestScrollItem* RowOf(KIND kind, int family, std::string* path = nullptr) {
    for (app::QuestScrollItem* row : View(kind).rows())
        if (row->family() == family) {
            if (path) {
                std::string p = row->gameObject().name();
                for (auto* o = row->gameObject().parent(); o; o = o->parent()) p = o->name() + "/" + p;
                *path = p;
            }
            return row;
        }
    return nullptr;
}

// The claimable rows of a kind, as the screen shows them.
int ClaimableRows(KIND kind) {
    View(kind).ResetUI();
    int n = 0;
    if (auto* top = View(kind).top(); top && top->IsReceiveReward() == 1) ++n;
    for (auto* row : View(kind).rows()) n += row->IsReceiveReward() == 1;
    return n;
}

int ClaimableRows() { return ClaimableRows(KIND::Daily) + ClaimableRows(KIND::Weekly) + ClaimableRows(KIND::Achievement); }

std::string Dot(ScreenHarness& h) {
    return h.Shown("MusicSelect/TopBar/Quest/RedDot") ? h.LabelText("MusicSelect/TopBar/Quest/RedDot/Count") : "0";
}

// Claims a family's quest from its row and closes the reward it shows; returns the shoes shown after.
::testing::AssertionResult Claim(ScreenHarness& h, KIND kind, int family) {
    std::string path;
    app::QuestScrollItem* row = RowOf(kind, family, &path);
    if (!row) return ::testing::AssertionFailure() << "no row for family " << family;
    if (!h.RunUntil([&] { return h.Shown(path + "/Receive"); }, 1)) return ::testing::AssertionFailure() << path << " hidden";
    if (auto r = h.Click(path + "/Receive"); !r) return r;
    if (auto r = h.WaitActive("MusicSelect/Center/RewardPopup/Body/Close", 10); !r) return r;
    return h.DismissRewards();
}

TEST(QuestScreen, PlaysCompleteQuestsOfEachKindTheClaimsPayAndChainAndTheDailyOnesResetTheNextDay) {
    server::FixedClock clock(kMonday);
    const auto dataDir = std::filesystem::temp_directory_path() / ("rhythm-quest-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    {
        ScreenHarness h(Options(&clock, dataDir));
        ASSERT_TRUE(h.ok()) << h.error();
        ASSERT_TRUE(h.WaitScene("SelectMusic"));
        LowerClientTargets(h.game());
        // A new player has only today's check-in to claim (the sign-in checked in).
        EXPECT_EQ(Dot(h), std::to_string(h.game().TotalQuestRedDotCount()));
        const int atStart = h.game().TotalQuestRedDotCount();

        // One play completes the daily and weekly play quests and the first SSS achievement.
        ASSERT_TRUE(Play(h));
        ASSERT_TRUE(h.Click("MusicSelect/TopBar/Quest"));
        ASSERT_TRUE(h.WaitActive(kBody + "Daily/List/Content/Item", 2));
        const int afterOne = ClaimableRows();
        EXPECT_GE(afterOne, atStart + 3);
        EXPECT_EQ(Dot(h), std::to_string(afterOne));
        EXPECT_EQ(h.game().TotalQuestRedDotCount(), afterOne);
        ASSERT_TRUE(h.PressKey("Escape"));
        EXPECT_FALSE(h.Shown(kPopup));

        // A second play counts past the targets: the same quests wait, the dot does not grow with them.
        ASSERT_TRUE(Play(h));
        ASSERT_TRUE(h.Click("MusicSelect/TopBar/Quest"));
        ASSERT_TRUE(h.WaitActive(kBody + "Daily/List/Content/Item", 2));
        const int afterTwo = ClaimableRows();
        EXPECT_EQ(afterTwo, afterOne);
        EXPECT_EQ(Dot(h), std::to_string(afterTwo));
        for (KIND kind : {KIND::Daily, KIND::Weekly, KIND::Achievement})
            EXPECT_EQ(h.game().QuestRedDotCount[static_cast<int>(kind)], ClaimableRows(kind)) << static_cast<int>(kind);

        // The daily tab: the play quest (2 / 1) comes first, claimable.
        View(KIND::Daily).ResetUI();
        h.Step(2);
        app::QuestScrollItem* daily = RowOf(KIND::Daily, 2);
        ASSERT_NE(daily, nullptr);
        EXPECT_EQ(View(KIND::Daily).rows().front(), daily) << "claimable rows come first";
        EXPECT_EQ(daily->questId(), 1021);
        EXPECT_EQ(h.LabelText(kBody + "Daily/List/Content/Item/Count"), "2 / 1");
        EXPECT_TRUE(h.Screenshot("quest_daily_1280x720.png"));

        // Claim it: the reward shows, the shoes on screen rise by it, the chain's next quest carries the count.
        const std::string shoesBefore = h.LabelText(kShoes);
        const int dotBefore = h.game().TotalQuestRedDotCount();
        ASSERT_TRUE(Claim(h, KIND::Daily, 2));
        EXPECT_TRUE(h.RunUntil([&] { return h.LabelText(kShoes) == std::to_string(std::stoi(shoesBefore) + 3); }, 3))
            << shoesBefore << " -> " << h.LabelText(kShoes);
        ASSERT_TRUE(h.Shown(kPopup)) << "the quest screen stays open under the reward";
        daily = RowOf(KIND::Daily, 2);
        ASSERT_NE(daily, nullptr);
        EXPECT_EQ(daily->questId(), 1022);
        EXPECT_EQ(daily->IsReceiveReward(), 0);
        EXPECT_EQ(h.game().TotalQuestRedDotCount(), dotBefore - 1);
        EXPECT_EQ(Dot(h), std::to_string(dotBefore - 1));

        // Right: the weekly tab, whose chain moves from 20 plays (lowered to 1) to 40.
        ASSERT_TRUE(h.PressKey("Right"));
        EXPECT_EQ(app::QuestMain::Ins()->currentTab(), KIND::Weekly);
        h.Step(2);
        EXPECT_TRUE(h.Screenshot("quest_weekly_1280x720.png"));
        // Pressed twice before the answer: the button is disabled at the first press and the second
        // sends nothing (one reward, no refusal from the server).
        app::QuestScrollItem* weekly = RowOf(KIND::Weekly, 2);
        ASSERT_NE(weekly, nullptr);
        auto* claim = weekly->receiveButton->GetComponent<engine::Button>();
        ASSERT_TRUE(claim->interactable());
        const int shoesBeforeWeekly = h.game().MyInfo.Goods[1];
        weekly->OnClick_Receive();
        EXPECT_TRUE(app::QuestMain::Ins()->isSendReceive());
        EXPECT_FALSE(claim->interactable()) << "disabled while the claim is out";
        weekly->OnClick_Receive();
        EXPECT_FALSE(app::QuestMain::Ins()->OnClick_Receive(KIND::Weekly, 2, 2021));
        ASSERT_TRUE(h.WaitActive("MusicSelect/Center/RewardPopup/Body/Close", 10));
        ASSERT_TRUE(h.DismissRewards());
        EXPECT_EQ(h.ErrorText(), "");
        EXPECT_EQ(h.game().MyInfo.Goods[1], shoesBeforeWeekly + 15) << "one weekly reward";
        weekly = RowOf(KIND::Weekly, 2);
        ASSERT_NE(weekly, nullptr);
        EXPECT_EQ(weekly->questId(), 2022);
        EXPECT_EQ(weekly->progress().Value, 2);

        // Right again: the achievements; Enter claims the focused quest, the SSS one.
        ASSERT_TRUE(h.PressKey("Right"));
        EXPECT_EQ(app::QuestMain::Ins()->currentTab(), KIND::Achievement);
        h.Step(3);
        EXPECT_TRUE(h.Screenshot("quest_achievement_1280x720.png"));
        app::QuestScrollItem* sss = RowOf(KIND::Achievement, 3);
        ASSERT_NE(sss, nullptr);
        ASSERT_EQ(sss->IsReceiveReward(), 1);
        ASSERT_TRUE(h.PressKey("Return"));
        ASSERT_TRUE(h.WaitActive("MusicSelect/Center/RewardPopup/Body/Close", 10));
        ASSERT_TRUE(h.DismissRewards());
        EXPECT_EQ(RowOf(KIND::Achievement, 3)->questId(), 3032);
        EXPECT_EQ(h.game().TotalQuestRedDotCount(), ClaimableRows());

        // The weekly quest-claim quest counted the three claims.
        EXPECT_EQ(h.game().MyQuestList[KIND::Weekly][7].Value, 3);

        // Midnight passes while the screen is open: the server refuses a daily claim of the day before,
        // the refusal is shown, and the row offers its claim again.
        clock.Advance(24 * 3600);
        ASSERT_TRUE(h.Click(kBody + "Tabs/Daily"));
        h.Step(2);
        std::string path;
        ASSERT_NE(RowOf(KIND::Daily, 4, &path), nullptr);
        ASSERT_TRUE(h.Click(path + "/Receive"));
        ASSERT_TRUE(h.RunUntil([&] { return !h.ErrorText().empty(); }, 10));
        EXPECT_EQ(h.ErrorText(), content::DBMgr::Ins().GetString("Error.ResetTimeDaily"));
        EXPECT_FALSE(app::QuestMain::Ins()->isSendReceive());
        ASSERT_TRUE(h.Click("UIRoot/ErrorPopup/Frame/OK"));
        h.Step(2);
        EXPECT_EQ(RowOf(KIND::Daily, 4)->IsReceiveReward(), 1) << "the progress is unchanged";
        EXPECT_TRUE(RowOf(KIND::Daily, 4)->receiveButton->GetComponent<engine::Button>()->interactable());
        ASSERT_TRUE(h.PressKey("Escape"));
        EXPECT_FALSE(h.Shown(kPopup));
    }
    // The same player signs in again that next day: the daily quests start over, the week's and the
    // achievements' progress stays.
    {
        ScreenHarness h(Options(&clock, dataDir));
        ASSERT_TRUE(h.ok()) << h.error();
        ASSERT_TRUE(h.WaitScene("SelectMusic"));
        LowerClientTargets(h.game());
        const auto& progress = h.game().MyQuestList;
        EXPECT_EQ(progress.at(KIND::Daily).at(2).Index, 1021);
        EXPECT_EQ(progress.at(KIND::Daily).at(2).Value, 0);
        EXPECT_EQ(progress.at(KIND::Weekly).at(2).Index, 2022);
        EXPECT_EQ(progress.at(KIND::Weekly).at(2).Value, 2);
        EXPECT_EQ(progress.at(KIND::Achievement).at(3).Index, 3032);
        ASSERT_TRUE(h.Click("MusicSelect/TopBar/Quest"));
        ASSERT_TRUE(h.WaitActive(kBody + "Daily/List/Content/Item", 2));
        // Only the new day's check-in is claimable among the daily quests.
        EXPECT_EQ(h.game().QuestRedDotCount[0], ClaimableRows(KIND::Daily));
        EXPECT_EQ(RowOf(KIND::Daily, 2)->IsReceiveReward(), 0);
        EXPECT_EQ(h.LabelText(kBody + "Daily/List/Content/Item/Count").substr(0, 1), "0");
        // The check-in ends its family: the row shows its target on both sides and the completion
        // mark, and the main daily quest counts the family done.
        ASSERT_TRUE(Claim(h, KIND::Daily, 4));
        std::string path;
        app::QuestScrollItem* checkIn = RowOf(KIND::Daily, 4, &path);
        ASSERT_NE(checkIn, nullptr);
        EXPECT_EQ(checkIn->IsReceiveReward(), -1);
        EXPECT_EQ(View(KIND::Daily).rows().back(), checkIn) << "taken quests go last";
        h.Step(2);
        EXPECT_EQ(h.LabelText(path + "/Count"), "1 / 1");
        EXPECT_FALSE(h.Shown(path + "/Receive"));
        EXPECT_TRUE(h.Shown(path + "/Done"));
        EXPECT_EQ(h.LabelText(kBody + "Daily/Top/Count"), "1 / 3");
        EXPECT_EQ(h.game().QuestRedDotCount[0], ClaimableRows(KIND::Daily));
        h.Step(2);
        EXPECT_TRUE(h.Screenshot("quest_daily_done_1280x720.png"));
    }
    std::filesystem::remove_all(dataDir);
}

// Keys and the portrait shape, without plays: the tabs by Left / Right, Escape closes.
TEST(QuestScreen, TabsByKeysInPortrait) {
    ScreenHarness h(test::PicturesIn(test::kScreenShapes[1]));
    ASSERT_TRUE(h.ok()) << h.error();
    ASSERT_TRUE(h.WaitScene("SelectMusic"));
    ASSERT_TRUE(h.Click("MusicSelect/TopBar/Quest"));
    ASSERT_TRUE(h.WaitActive(kBody + "Daily/List/Content/Item", 2));
    const char* names[] = {"daily", "weekly", "achievement"};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(names[k]);
        EXPECT_EQ(static_cast<int>(app::QuestMain::Ins()->currentTab()), k);
        EXPECT_TRUE(h.Shown(kBody + (k == 0 ? "Daily" : k == 1 ? "Weekly" : "Achievement")));
        h.Step(2);
        EXPECT_TRUE(h.Screenshot(std::string("quest_") + names[k] + "_720x1280.png"));
        if (k < 2) {
            ASSERT_TRUE(h.PressKey("Right"));
        }
    }
    ASSERT_TRUE(h.PressKey("Right"));
    EXPECT_EQ(app::QuestMain::Ins()->currentTab(), KIND::Achievement) << "the last tab stays";
    ASSERT_TRUE(h.PressKey("Left"));
    EXPECT_EQ(app::QuestMain::Ins()->currentTab(), KIND::Weekly);
    // A tab's tap works as well.
    ASSERT_TRUE(h.Click(kBody + "Tabs/Daily"));
    EXPECT_EQ(app::QuestMain::Ins()->currentTab(), KIND::Daily);
    ASSERT_TRUE(h.PressKey("Escape"));
    EXPECT_FALSE(h.Shown(kPopup));
    EXPECT_EQ(h.CurrentScene(), "SelectMusic");
}

}  // namespace
