// The attendance board after the sign-in, in the whole client with its own server on a clock the test
// sets: a new player's first day, the song day that closes a cycle and the first day of the next, the
// same day twice, and the hide-today toggle. Photographed in both window shapes.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/attend/daily_check_item.h"
#include "app/attend/monthly_check.h"
#include "app/popup/ui_reward_popup.h"
#include "app/program/road_driver.h"
#include "base/preference_store.h"
#include "content/db_mgr.h"
#include "content/reward_type.h"
#include "server/service/clock.h"
#include "tests/support/screen_harness.h"

namespace {

namespace fs = std::filesystem;
using test::ScreenHarness;
using test::ScreenHarnessOptions;

constexpr long long kMarch10 = 1804680000;  // 2027-03-10 12:00 UTC, day 69 of the year
constexpr long long kDay = 24 * 3600;
const std::string kBoard = "DailyCheck/Center/Monthly_bonus/";
const std::string kPopup = "DailyCheck/Center/RewardPopup";

struct TempFolder {
    fs::path path;
    explicit TempFolder(const std::string& name)
        : path(fs::temp_directory_path() / ("rhythm-attend-" + name + "-" + std::to_string(::getpid()))) {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempFolder() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
};

ScreenHarnessOptions On(const server::FixedClock& clock, const fs::path& dir) {
    ScreenHarnessOptions o;
    o.serverClock = &clock;
    o.dataDir = dir;
    return o;
}

// The test presses the board's buttons itself: the road driver's rules for it go.
bool KeepTheBoard(ScreenHarness& h) {
    engine::GameObject* o = h.Find("_Managers/_RoadDriver");
    auto* driver = o ? o->GetComponent<app::RoadDriver>() : nullptr;
    if (!driver) return false;
    std::erase_if(driver->rules, [](const app::RoadDriver::Rule& r) { return r.path.rfind("DailyCheck/", 0) == 0; });
    return true;
}

// At the board, once it has marked its days (its pending rewards still showing).
::testing::AssertionResult AtTheBoard(ScreenHarness& h) {
    if (!h.ok()) return ::testing::AssertionFailure() << h.error();
    if (!KeepTheBoard(h)) return ::testing::AssertionFailure() << "no road driver";
    if (auto r = h.WaitScene("DailyCheck"); !r) return r;
    return h.WaitActive("DailyCheck/Next", 5);
}

app::UIRewardPopup& Popup(ScreenHarness& h) { return *h.Find(kPopup)->GetComponent<app::UIRewardPopup>(); }

// Closes the board's reward popups one after another, as a player does; the kinds they showed.
std::vector<int> CloseRewards(ScreenHarness& h) {
    std::vector<int> kinds;
    for (int i = 0; i < 10 && h.Shown(kPopup + "/Body/Close"); ++i) {
        h.Advance(2.1);  // it takes its close 2 s after a reward shows; the last one hides 1.5 s after its close
        if (!h.Shown(kPopup + "/Body/Close")) break;
        kinds.push_back(Popup(h).rewardInfo().MainType);
        EXPECT_TRUE(h.Click(kPopup + "/Body/Close"));
        h.Step(2);
    }
    EXPECT_TRUE(h.RunUntil([&] { return !h.Shown(kPopup); }, 5)) << "the reward popup never closed";
    return kinds;
}

std::vector<bool> Marks() {
    std::vector<bool> marks;
    for (const auto* item : app::MonthlyCheck::Ins()->DayList()) marks.push_back(item->marked());
    return marks;
}

std::vector<bool> FirstDays(int n) {
    std::vector<bool> marks(21, false);
    std::fill(marks.begin(), marks.begin() + n, true);
    return marks;
}

std::string Title(const std::string& song) {
    const DB::Song* s = content::DBMgr::Ins().SongTable.Find(song);
    return s ? s->TitleEng : "(no song " + song + ")";
}

base::PreferenceStore& Prefs(ScreenHarness& h) { return *h.game().preferenceStore(); }

void SetServerAttendance(const fs::path& dataDir, int counter, const std::string& lastDay) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dataDir / "server.db").c_str(), &db), SQLITE_OK);
    const std::string sql = "UPDATE player SET attendance_count = " + std::to_string(counter) + ", last_attendance_day = '" +
                            lastDay + "'";
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

TEST(DailyCheckScreen, ANewPlayersFirstDayIsMarkedAndItsRewardsShownBeforeTheSongs) {
    for (const test::ScreenShape& c : test::kScreenShapes) {
        SCOPED_TRACE(c.name);
        server::FixedClock clock(kMarch10);
        ScreenHarnessOptions o = test::PicturesIn(c);
        o.serverClock = &clock;
        ScreenHarness h(o);
        ASSERT_TRUE(AtTheBoard(h));
        EXPECT_EQ(h.LabelText(kBoard + "Count/Value"), "01");
        EXPECT_EQ(Marks(), FirstDays(1));
        EXPECT_EQ(h.LabelText(kBoard + "Days/Day1/Day"), "Day 1");
        EXPECT_EQ(h.LabelText(kBoard + "Days/Day1/Reward"), "3");             // check row 1: 3 shoes
        EXPECT_EQ(h.LabelText(kBoard + "Days/Day20/Reward"), "1");            // row 20: a rainbow shoe
        EXPECT_EQ(h.LabelText(kBoard + "Days/Day21/Reward"), Title("s008"));  // the cycle's song
        EXPECT_TRUE(h.Shown(kBoard + "Days/Day21/SongIcon"));
        EXPECT_FALSE(h.Shown(kBoard + "Days/Day21/Icon"));
        EXPECT_TRUE(h.Shown(kBoard + "Days/Day1/Check"));
        EXPECT_FALSE(h.Shown(kBoard + "Days/Day2/Check"));
        // Today's shoes wait in the popup over the board.
        ASSERT_TRUE(h.Shown(kPopup));
        h.Advance(0.5);
        EXPECT_TRUE(h.Screenshot(std::string("daily_check_reward_") + c.name + ".png"));
        const std::vector<int> kinds = CloseRewards(h);
        EXPECT_EQ(kinds, std::vector<int>{static_cast<int>(DB::REWARD_TYPE::Shoes)});
        EXPECT_TRUE(h.Screenshot(std::string("daily_check_") + c.name + ".png"));
        // The board of the day is seen: it stays hidden for the rest of the day.
        EXPECT_EQ(Prefs(h).GetInt("DailyCheckDay", 0), 69);
        EXPECT_EQ(Prefs(h).GetInt("ShowDailyCheckDay", 0), 69);
        ASSERT_TRUE(h.PressKey("Return"));
        ASSERT_TRUE(h.WaitScene("SelectMusic"));
        EXPECT_EQ(h.root().road().scenes(), (std::vector<std::string>{"Logo", "Login", "DailyCheck", "SelectMusic"}));
        EXPECT_TRUE(h.game().RewardInfo.empty()) << "the song screen would show them again";
    }
}

TEST(DailyCheckScreen, TheSongDayClosesTheCycleAndTheNextDayStartsTheSecond) {
    TempFolder dir("cycle");
    server::FixedClock clock(kMarch10 - kDay);
    {
        ScreenHarness h(On(clock, dir.path));  // signs up; the road driver passes the board
        ASSERT_TRUE(h.ok()) << h.error();
        ASSERT_TRUE(h.WaitScene("SelectMusic"));
    }
    SetServerAttendance(dir.path, 20, "2027-03-09");
    clock.Set(kMarch10);
    {
        ScreenHarness h(On(clock, dir.path));
        ASSERT_TRUE(AtTheBoard(h));
        EXPECT_EQ(h.LabelText(kBoard + "Count/Value"), "21");
        EXPECT_EQ(Marks(), FirstDays(21));
        EXPECT_EQ(h.LabelText(kBoard + "Days/Day21/Reward"), Title("s008"));
        ASSERT_TRUE(h.Shown(kPopup));
        EXPECT_EQ(Popup(h).rewardInfo().MainType, static_cast<int>(DB::REWARD_TYPE::Music));
        EXPECT_EQ(Popup(h).rewardInfo().SubType, "s008");
        CloseRewards(h);
        ASSERT_TRUE(h.Click("DailyCheck/Next"));
        ASSERT_TRUE(h.WaitScene("SelectMusic"));
    }
    clock.Advance(kDay);
    {
        ScreenHarness h(On(clock, dir.path));
        ASSERT_TRUE(AtTheBoard(h));
        EXPECT_EQ(h.LabelText(kBoard + "Count/Value"), "01");
        EXPECT_EQ(Marks(), FirstDays(1));
        EXPECT_EQ(h.LabelText(kBoard + "Days/Day5/Reward"), "6");             // check row 26
        EXPECT_EQ(h.LabelText(kBoard + "Days/Day21/Reward"), Title("s005"));  // check-song row 2
        EXPECT_EQ(Prefs(h).GetInt("DailyCheckDay", 0), 70);
    }
}

TEST(DailyCheckScreen, TheBoardShowsOnceADayUnlessItsToggleIsSwitchedOff) {
    TempFolder dir("once");
    server::FixedClock clock(kMarch10);
    {
        ScreenHarness h(On(clock, dir.path));
        ASSERT_TRUE(AtTheBoard(h));
        CloseRewards(h);
        EXPECT_TRUE(h.Shown(kBoard + "HideToday/Box/Mark"));
        // Switched off: the next sign-in of the day shows the board again.
        ASSERT_TRUE(h.Click(kBoard + "HideToday"));
        EXPECT_FALSE(h.Shown(kBoard + "HideToday/Box/Mark"));
        EXPECT_EQ(Prefs(h).GetInt("ShowDailyCheckDay", -1), 0);
        ASSERT_TRUE(h.PressKey("Escape"));  // goes on, as Next does
        ASSERT_TRUE(h.WaitScene("SelectMusic"));
    }
    {
        ScreenHarness h(On(clock, dir.path));
        ASSERT_TRUE(AtTheBoard(h));
        EXPECT_EQ(h.LabelText(kBoard + "Count/Value"), "01") << "the same day counts once";
        EXPECT_FALSE(h.Shown(kPopup)) << "nothing new today";
        // The keyboard reaches the toggle too: up from Next, then Enter switches it off and on again.
        ASSERT_TRUE(h.PressKey("Up"));
        ASSERT_TRUE(h.PressKey("Return"));
        EXPECT_EQ(Prefs(h).GetInt("ShowDailyCheckDay", -1), 0);
        ASSERT_TRUE(h.PressKey("Return"));
        EXPECT_EQ(Prefs(h).GetInt("ShowDailyCheckDay", -1), 69);
        EXPECT_TRUE(h.Shown(kBoard + "HideToday/Box/Mark"));
        ASSERT_TRUE(h.Click("DailyCheck/Next"));
        ASSERT_TRUE(h.WaitScene("SelectMusic"));
    }
    {
        ScreenHarness h(On(clock, dir.path));
        ASSERT_TRUE(h.ok()) << h.error();
        ASSERT_TRUE(h.WaitScene("SelectMusic"));
        EXPECT_EQ(h.root().road().scenes(), (std::vector<std::string>{"Logo", "Login", "SelectMusic"}));
    }
    clock.Advance(kDay);
    {
        ScreenHarness h(On(clock, dir.path));
        ASSERT_TRUE(AtTheBoard(h));
        EXPECT_EQ(h.LabelText(kBoard + "Count/Value"), "02") << "a new day shows the board again";
    }
}

}  // namespace
