// The result screen in the whole client, after real plays through the song screen: a first play that
// sets the player's and the world's best, earns the SSS reward, levels up (the player starts it 10 exp
// short of level 2) and drops a song (the server's tables drop on every play), then Next back to the song list, where the
// chart's row shows the new best; a second play 70 ms late on every press scores below that best and
// opens the timing report with its offer. Every popup of the sequence and both end screens are
// photographed at 1280x720 and 720x1280 (the pictures stay beside the test for a look).
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/result/game_result_main.h"
#include "app/result/result_popup.h"
#include "app/result/ui_timing_report.h"
#include "app/select/ui_bottom_info.h"
#include "app/select/ui_level_info.h"
#include "engine/render/label.h"
#include "tests/support/screen_harness.h"

namespace {

using test::ScreenHarness;
using test::ScreenHarnessOptions;

const std::string kStart = "MusicSelect/StartPopup/Frame/";
const std::string kCounts = "Result/Right/ResultBG/Counts/";
const std::string kNext = "Result/Right/Next/Button";
const std::string kReport = "Result/Center/TimingReport/TimingReport/";

// Starts the front song's chart from the start popup (with one SSS reward item when asked) and plays it
// automatically, every press `lateMs` after its line, until the result screen is current.
::testing::AssertionResult PlayToTheResult(ScreenHarness& h, bool sssItem, float lateMs) {
    if (auto r = h.Click("MusicSelect/TopBar/Play"); !r) return r;
    if (auto r = h.WaitActive(kStart + "Start", 10); !r) return r;
    if (sssItem) {
        if (auto r = h.Click(kStart + "Tabs/PlayOption"); !r) return r;
        if (auto r = h.Click(kStart + "PlayOption/Reward/Check"); !r) return r;
        if (auto r = h.Click(kStart + "PlayOption/Reward/Plus"); !r) return r;
    }
    if (auto r = h.Click(kStart + "Start"); !r) return r;
    const bool portrait = h.game().PlaySettingInfo.IsPortraitMode();
    if (auto r = h.WaitScene(portrait ? "MainStage_2" : "MainStage"); !r) return r;
    if (!h.PlayAutomatically(lateMs)) return ::testing::AssertionFailure() << "no stage to play";
    return h.WaitScene("Result", 400);
}

// Walks the sequence as a player does: each popup is photographed once its close takes taps, then
// closed, until the next button shows. Returns the popups in the order they showed.
std::vector<std::string> WalkToNext(ScreenHarness& h, const std::string& shotSuffix) {
    std::vector<std::string> seen;
    const bool reached = h.RunUntil(
        [&] {
            if (h.Shown(kNext)) return true;
            engine::GameObject* center = h.Find("Result/Center");
            if (!center) return false;
            for (const auto& child : center->children()) {
                auto* popup = child->GetComponent<app::ResultPopup>();
                if (!popup || !popup->IsShown() || !popup->CanClose()) continue;
                seen.push_back(child->name());
                EXPECT_TRUE(h.Screenshot("result_" + child->name() + "_" + shotSuffix + ".png"));
                EXPECT_TRUE(h.Click("Result/Center/" + child->name() + "/Body/Close"));
                break;
            }
            return false;
        },
        60);
    EXPECT_TRUE(reached) << "the next button never showed; popups seen: " << seen.size();
    return seen;
}

void SetServerExp(const std::filesystem::path& dataDir, int totalExp) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dataDir / "server.db").c_str(), &db), SQLITE_OK);
    sqlite3_busy_timeout(db, 5000);
    const std::string sql = "UPDATE player SET total_exp = " + std::to_string(totalExp);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

std::string Count(ScreenHarness& h, const std::string& name) { return h.LabelText(kCounts + name + "/Value"); }

TEST(ResultScreen, FirstPlayRewardsLevelUpAndDropThenALatePlayBelowTheBestWithItsTimingOffer) {
    for (const test::ScreenShape& c : test::kScreenShapes) {
        SCOPED_TRACE(c.name);
        ScreenHarnessOptions o = test::PicturesIn(c);
        o.serverTables = [](nlohmann::json& tables) {
            for (auto& row : tables["exp"]) row["DropRate"] = 1.0;
        };
        ScreenHarness h(o);
        ASSERT_TRUE(h.ok()) << h.error();
        ASSERT_TRUE(h.WaitScene("SelectMusic"));
        // A tall window is a player who plays in portrait: the stage and the result keep the play's shape.
        const bool portrait = c.height > c.width;
        h.game().PlaySettingInfo.set_IsPortraitMode(portrait);
        // 10 exp short of level 2 on both sides (the client reckons levels from its own table).
        const int levelBefore = h.game().MyInfo.Level;
        ASSERT_EQ(levelBefore, 1);
        SetServerExp(h.dataDir(), 90);
        h.game().MyInfo.SetTotalExp(90);

        // The first play: perfect, with the SSS reward item.
        ASSERT_TRUE(PlayToTheResult(h, true, 0));
        const Data::ReceiveResult first = h.game().ReceiveResultData;
        ASSERT_TRUE(first.IsMyBest && first.IsWorldBest && first.IsLevelUp)
            << "best " << first.IsMyBest << " world " << first.IsWorldBest << " level-up " << first.IsLevelUp
            << " grade " << first.Grade << " exp " << first.TotalExp << " drop " << first.Drop1MainType << " add " << first.AddExp << " level " << h.game().MyInfo.Level;
        ASSERT_GT(first.SSSReward, 0);
        ASSERT_EQ(first.Drop1MainType, 3) << "a drop song";
        EXPECT_EQ(WalkToNext(h, c.name),
                  (std::vector<std::string>{"MyBestScorePopup", "WorldBestScorePopup", "SSSRewardPopup", "RewardPopup",
                                            "AddRewardPopup", "LevelUpPopup"}));
        // After the count-up the panel shows the server's answer.
        EXPECT_EQ(Count(h, "Score"), h.LabelText(kCounts + "MyBestScore/Value"));
        EXPECT_EQ(Count(h, "MyBestScore"), Count(h, "WorldBestScore"));
        EXPECT_EQ(Count(h, "Accuracy"), "100.00%");
        EXPECT_GT(h.game().MyInfo.Level, levelBefore);
        EXPECT_TRUE(h.Shown("Result/Left/Rewards/Drop0")) << "the dropped song's slot";
        EXPECT_TRUE(h.Shown("Result/Right/Next/Timing")) << "the timing chip";
        EXPECT_FALSE(h.Shown(kReport)) << "a perfect play has no offset to offer";
        EXPECT_EQ(h.world().screen_size().y > h.world().screen_size().x, portrait) << "the window's shape";
        EXPECT_TRUE(h.Screenshot(std::string("result_first_") + c.name + ".png"));
        const std::string best = Count(h, "Score");

        // Next: the song list, where the chart's row shows the new best.
        ASSERT_TRUE(h.Click(kNext));
        ASSERT_TRUE(h.WaitScene("SelectMusic"));
        auto* info = h.world().FindObjectOfType<app::UIBottomInfo>();
        ASSERT_NE(info, nullptr);
        EXPECT_TRUE(h.RunUntil(
            [&] {
                for (app::UILevelInfo* row : info->rows())
                    if (row->gameObject().activeInHierarchy() && row->score &&
                        row->score->GetComponent<engine::Label>()->text() == best)
                        return true;
                return false;
            },
            10))
            << "no row of the song list shows " << best << ": " << [&] {
                   std::string rows;
                   for (app::UILevelInfo* row : info->rows())
                       rows += (row->gameObject().activeInHierarchy() ? "" : "(hidden)") +
                               (row->score ? row->score->GetComponent<engine::Label>()->text() : "?") + " ";
                   return rows;
               }();
        EXPECT_TRUE(h.Screenshot(std::string("result_back_") + c.name + ".png"));

        // The second play, 70 ms late on every press: below the best, no best popups, and the report
        // opens by itself with its offer.
        ASSERT_TRUE(PlayToTheResult(h, false, 70));
        const Data::ReceiveResult second = h.game().ReceiveResultData;
        EXPECT_FALSE(second.IsMyBest);
        EXPECT_LT(second.Score, first.Score);
        const std::vector<std::string> popups = WalkToNext(h, std::string("late_") + c.name);
        EXPECT_TRUE(std::find(popups.begin(), popups.end(), "MyBestScorePopup") == popups.end());
        EXPECT_EQ(Count(h, "MyBestScore"), best);
        ASSERT_TRUE(h.Shown(kReport + "Panel/Offer"));
        auto* report = app::GameResultMain::Ins()->timingReport();
        ASSERT_NE(report, nullptr);
        EXPECT_EQ(report->offer(), 70);
        EXPECT_TRUE(h.Screenshot(std::string("result_timing_") + c.name + ".png"));
        ASSERT_TRUE(h.Click(kReport + "Panel/Offer/No"));
        EXPECT_FALSE(h.Shown(kReport));
        EXPECT_EQ(h.game().PlaySettingInfo.Timing(), 0) << "declined";
        EXPECT_TRUE(h.Screenshot(std::string("result_late_") + c.name + ".png"));
        // The chip opens the report again, without the offer it answered.
        ASSERT_TRUE(h.Click("Result/Right/Next/Timing"));
        EXPECT_TRUE(h.Shown(kReport + "Panel/Close"));
        ASSERT_TRUE(h.Click(kReport + "Panel/Close"));
        ASSERT_TRUE(h.Click(kNext));
        ASSERT_TRUE(h.WaitScene("SelectMusic"));
    }
}

}  // namespace
