// The profile, the device rules, best scores, the error popup, the server clock, shop limits and the
// play settings of the game state.
#include <gtest/gtest.h>

#include "engine/core/wall_clock.h"
#include "engine/io/device.h"
#include "online/game/server_date.h"
#include "tests/online/online_fixture.h"

namespace online::test {
namespace {

// The curve holds running totals: 450 has passed 100 and 300, so it is level 3 with 450 - 300 =
// 150 into it. Reaching a threshold exactly already moves up, as 100 does.
TEST(MyInfoTest, LevelFollowsTheExperienceTableAndStaysPastItsEnd) {
    OnlineTables tables;
    tables.SetExpCurve({{1, 100}, {2, 300}, {3, 600}});
    const struct { int total, level, exp; } cases[] = {
        {0, 1, 0}, {99, 1, 99}, {100, 2, 0}, {450, 3, 150}, {599, 3, 299},
        {600, 3, 299}, {5000, 3, 299},  // past the last threshold: as before
    };
    // One object takes the totals in turn, so the rows for 600 and 5000 find the level 3 and 299
    // left by 599 and expect them unchanged, while TotalExp still takes the new number.
    MyInfo info;
    for (const auto& c : cases) {
        info.SetTotalExp(c.total);
        EXPECT_EQ(info.TotalExp, c.total);
        EXPECT_EQ(info.Level, c.level) << c.total;
        EXPECT_EQ(info.Exp, c.exp) << c.total;
    }
}

// Days run from 1 to 21, then the next cycle starts: 22 is day 1 of cycle 2 and 42 its day 21. A
// counter of 0 reads as day 21 of cycle 1, not as day 0.
TEST(MyInfoTest, AttendanceDayAndCycle) {
    const struct { int counter, day, cycle; } cases[] = {
        {0, 21, 1}, {1, 1, 1}, {20, 20, 1}, {21, 21, 1}, {22, 1, 2}, {42, 21, 2}, {43, 1, 3},
    };
    MyInfo info;
    for (const auto& c : cases) {
        info.set_Attendance(c.counter);
        EXPECT_EQ(info.Attendance(), c.day) << c.counter;
        EXPECT_EQ(info.AttendanceCycle(), c.cycle) << c.counter;
    }
}

TEST(MyInfoTest, SetThenClearKeepsOnlyTheTagAndTheAdDates) {
    OnlineTables tables;
    tables.SetExpCurve({{1, 100}, {2, 300}});
    MyInfo info;
    info.LimitAdsDateTime1 = *ParseServerDate("2026-01-02 03:04:05");
    info.Set("Nick", "#0001", 42, {1, 2, 3, 4}, 150, 7, 9);
    EXPECT_EQ(info.GameID_Number, 42);
    EXPECT_EQ(info.Level, 2);
    EXPECT_EQ(info.Exp, 50);
    EXPECT_EQ(info.Post, 7);
    EXPECT_EQ(info.nAttendance, 9);
    info.Clear();
    EXPECT_EQ(info.GameID_Number, -1);
    EXPECT_EQ(info.strNick, "");
    EXPECT_EQ(info.Goods, (std::array<int, 4>{}));
    // Level 0 marks a cleared profile; a player with no experience yet has level 1 under such a
    // curve.
    EXPECT_EQ(info.Level, 0);
    EXPECT_EQ(info.Post, -1);
    EXPECT_EQ(info.NickUID, "#0001");
    EXPECT_EQ(FormatServerDate(info.LimitAdsDateTime1), "2026-01-02 03:04:05");
}

// A country with its own entry outranks the language, so en with KR gives Kor, and lower-case jp
// counts too. With an empty country the language decides. Languages outside the supported set,
// such as de, become en.
TEST(DeviceRules, LanguageAndCountry) {
    const struct { const char* language; const char* country; const char* used; GameMgr::COUNTRY expected; } cases[] = {
        {"pt", "MX", "pt", GameMgr::COUNTRY::Spa}, {"de", "DE", "en", GameMgr::COUNTRY::Eng},
        {"en", "KR", "en", GameMgr::COUNTRY::Kor}, {"es", "CL", "es", GameMgr::COUNTRY::Spa},
        {"ja", "", "ja", GameMgr::COUNTRY::Jap},   {"ko", "", "ko", GameMgr::COUNTRY::Kor},
        {"es", "", "es", GameMgr::COUNTRY::Spa},   {"fr", "", "en", GameMgr::COUNTRY::Eng},
        {"vi", "VN", "vi", GameMgr::COUNTRY::Eng}, {"th", "jp", "th", GameMgr::COUNTRY::Jap},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GameMgr::ChooseLanguage(c.language), c.used) << c.language;
        EXPECT_EQ(GameMgr::ChooseCountry(c.country, c.language), c.expected) << c.language << "_" << c.country;
    }
}

TEST(DeviceRules, WakingTakesTheDevicesLocaleAndResetsTheRunState) {
    OnlineTables tables;
    engine::DeviceSettings settings;
    settings.language = "pt";
    settings.country = "MX";
    engine::Device device(settings);
    ::test::SteppedWorld stepped;
    engine::World& world = stepped.world();
    auto* object = world.CreateObject("Game");
    // While the object is inactive the component does not wake, which leaves room to hand it the
    // device and plant a stale song index before activation runs the code under test.
    object->SetActive(false);
    auto* game = object->AddComponent<GameMgr>();
    game->SetDevice(&device);
    game->PlaySongInfo.Index = "stale";
    object->SetActive(true);
    EXPECT_EQ(GameMgr::Ins(), game);
    EXPECT_EQ(game->CurLanguage(), "pt");
    EXPECT_EQ(game->CurrentCountry, GameMgr::COUNTRY::Spa);
    EXPECT_EQ(tables.db().languageCode(), "pt");
    EXPECT_EQ(game->PlaySongInfo.Index, "");
    EXPECT_EQ(game->MyInfo.GameID_Number, -1);
    EXPECT_TRUE(game->TotalUnlockSongDownload);
    world.Destroy(object);
    world.FlushDestroyed();
    EXPECT_EQ(GameMgr::Ins(), nullptr);
}

TEST(BestScores, EachListedLevelTakesTheFirstMatchingEntryOrZeros) {
    OnlineTables tables;
    tables.AddSong("s001", {3, 7}, {9});
    Data::BestScore answer;
    answer.SongIndex = "s001";
    // Step type 0 is single and 1 is double. The arrays are matched by position: entry 0 is single
    // 7 with 100, and entry 1 is a second single 7 whose 200 must lose although it is higher.
    answer.StepType = {0, 0, 1, 0};
    answer.StepLevel = {7, 7, 4, 12};  // two for single 7; double 4 and single 12 are not listed levels
    answer.Score = {100, 200, 300, 400};
    answer.Accuracy = {91.5f, 99.0f, 50, 50};
    answer.Grade = {8, 10, 3, 3};
    answer.WorldBestNick = "Top";
    answer.WorldBestScore = 999;
    MyBestScore best;
    best.Set(answer);
    ASSERT_EQ(best.InfoList.size(), 2u);
    EXPECT_EQ(best.InfoList.begin()->first, DB::Song::STEP::Single);
    const MusicScoreItem* seven = best.Find(0, 7);
    ASSERT_NE(seven, nullptr);
    EXPECT_EQ(seven->Score, 100);
    EXPECT_FLOAT_EQ(seven->Accuracy, 91.5f);
    EXPECT_EQ(seven->Grade, 8);
    // A listed level without an entry in the answer exists with zeros. Find gives null for a level
    // the song does not list, even when the answer has a score for it, as with double 4.
    ASSERT_NE(best.Find(0, 3), nullptr);
    EXPECT_EQ(best.Find(0, 3)->Score, 0);
    EXPECT_EQ(best.Find(0, 3)->StepLevel, 3);
    ASSERT_NE(best.Find(1, 9), nullptr);
    EXPECT_EQ(best.Find(1, 9)->Score, 0);
    EXPECT_EQ(best.Find(1, 4), nullptr);
    EXPECT_EQ(best.Find(0, 12), nullptr);
    EXPECT_EQ(best.TotalWorldBestInfo.NickName, "Top");
    EXPECT_EQ(best.TotalWorldBestInfo.Score, 999);

    // A song the table lacks keeps its index and world best, and no charts.
    answer.SongIndex = "s404";
    // The same object is set again, so the charts of s001 must go and not linger under the new
    // index.
    best.Set(answer);
    EXPECT_EQ(best.SongIndex, "s404");
    EXPECT_TRUE(best.InfoList.empty());
    EXPECT_EQ(best.TotalWorldBestInfo.Score, 999);
}

TEST(BestScores, UnequalArraysAreReadOnlyAsFarAsAllGo) {
    OnlineTables tables;
    tables.AddSong("s001", {3}, {});
    Data::BestScore answer;
    answer.SongIndex = "s001";
    answer.StepType = {0};
    answer.StepLevel = {3};
    answer.Score = {100};
    MyBestScore best;
    // The shortest array has length 0, so not even the score of 100 is taken; level 3 still comes
    // from the song table and shows 0.
    best.Set(answer);  // no accuracies or grades at all
    ASSERT_NE(best.Find(0, 3), nullptr);
    EXPECT_EQ(best.Find(0, 3)->Score, 0);
}

TEST(ErrorPopup, OpensWithTheStringTableTextAndClosesRunningItsAction) {
    OnlineTables tables;
    tables.db().mStringTable.Set("Error.LackOfGoods", "Not enough goods.");
    OnlineWorld w;
    int closed = 0;
    w.game->OpenErrorPopup("Error.LackOfGoods", [&] { ++closed; });
    w.game->OpenErrorPopup("no such key");  // replaces text and action
    ASSERT_EQ(w.popup.texts, (std::vector<std::string>{"Not enough goods.", "no such key"}));
    // Two opens leave one popup: the first close succeeds without running the replaced action, and
    // the second finds nothing to close.
    EXPECT_TRUE(w.game->CloseErrorPopup());
    EXPECT_EQ(closed, 0);
    EXPECT_FALSE(w.game->CloseErrorPopup());

    // The game state put itself behind the web manager's error hook when it started.
    ASSERT_TRUE(w.web->onErrorPopup);
    w.web->onErrorPopup("Error.LackOfGoods", [&] { ++closed; });
    EXPECT_TRUE(w.game->CloseErrorPopup());
    EXPECT_EQ(closed, 1);
}

// Both hooks append to one list, so the comparison covers their order as well as each running
// once.
TEST(ErrorPopup, QuittingSchedulesThenQuits) {
    OnlineTables tables;
    OnlineWorld w(false);
    std::vector<std::string> order;
    w.game->beforeQuit = [&] { order.push_back("notifications"); };
    w.game->quitHook = [&] { order.push_back("quit"); };
    w.game->QuitGame();
    EXPECT_EQ(order, (std::vector<std::string>{"notifications", "quit"}));
}

TEST(ServerClock, GameTimeFollowsTheServerFromTheDeviceClock) {
    OnlineTables tables;
    OnlineWorld w(false);
    auto deviceNow = *ParseServerDate("2026-05-01 12:00:00");
    // The time source is fixed at 0.0, so the device clock stands still at 12:00:00 and exact
    // seconds can be compared. The server is ten minutes ahead, and GameTime() has to keep that
    // lead even after an unreadable text.
    engine::VirtualWallClock clock(deviceNow, [&] { return 0.0; });
    w.world.set_service<engine::WallClock>(&clock);
    ASSERT_TRUE(w.game->SetGameTime(std::string("2026-05-01 12:10:00")));
    EXPECT_EQ(FormatServerDate(w.game->GameTime()), "2026-05-01 12:10:00");
    EXPECT_FALSE(w.game->SetGameTime(std::string("yesterday")));
    EXPECT_EQ(FormatServerDate(w.game->GameTime()), "2026-05-01 12:10:00");
}

TEST(ShopLimits, StoredByShopIdAndAnUnreadableDateChangesNothing) {
    OnlineTables tables;
    OnlineWorld w(false);
    ASSERT_TRUE(w.game->SetShopLimitBuyList(Data::ReceiveLimitBuyShop{{3, 8}, {1, 2}, {"2026-06-01 00:00:00", "2026-06-08 00:00:00"}}));
    EXPECT_TRUE(w.game->IsGetShopLimitBuy);
    ASSERT_EQ(w.game->ShopLimitBuyList.size(), 2u);
    EXPECT_EQ(w.game->ShopLimitBuyList[8].Count, 2);
    EXPECT_EQ(FormatServerDate(w.game->ShopLimitBuyList[8].NextResetDate), "2026-06-08 00:00:00");

    // Month 13 cannot be read. The size staying at 2 shows that the old list was neither cleared
    // first nor given shop 5.
    EXPECT_FALSE(w.game->SetShopLimitBuyList(Data::ReceiveLimitBuyShop{{5}, {1}, {"2026-13-01 00:00:00"}}));
    EXPECT_EQ(w.game->ShopLimitBuyList.size(), 2u);
}

// A space or a T may join date and time, and a fraction or a Z may follow. An offset such as
// +09:00 is refused, as are a trailing space, hour 24 and 29 February in 2025, which is no leap
// year.
TEST(ServerDates, OnlyWholeUtcDatesRead) {
    const char* good[] = {"2025-03-01 15:00:00", "2025-03-01T15:00:00", "2025-03-01 15:00:00.250", "2025-03-01T15:00:00Z",
                          "2024-02-29 23:59:59"};
    const char* bad[] = {"", "2025-03-01", "2025-02-29 00:00:00", "2025-03-01 24:00:00", "2025-03-01 15:00:00+09:00",
                         "2025/03/01 15:00:00", "2025-03-01 15:00:00 "};
    for (const char* text : good) EXPECT_TRUE(ParseServerDate(text).has_value()) << text;
    for (const char* text : bad) EXPECT_FALSE(ParseServerDate(text).has_value()) << text;
}

TEST(PlaySettings, LoadedFromTheStoreAtStartAndWrittenThrough) {
    OnlineTables tables;
    ::test::SteppedWorld stepped;
    engine::World& world = stepped.world();
    ::test::MemoryPreferences store;
    store.SetInt("PS_MissDefence", 4);
    auto* object = world.CreateObject("Game");
    auto* game = object->AddComponent<GameMgr>();
    // The object is already active here, so the store must be handed over before the first frame,
    // when Start reads the settings and empties RewardInfo.
    game->SetPreferenceStore(&store);
    game->RewardInfo.push_back({1, "", 1, 0});
    stepped.Frame();  // Start
    EXPECT_EQ(game->PlaySettingInfo.MissDefence(), 4);
    EXPECT_TRUE(game->RewardInfo.empty());
    game->PlaySettingInfo.set_LuckRise(3);
    // No frame or save call comes between the setter and this read, so the setter itself must
    // write to the store.
    EXPECT_EQ(store.GetInt("PS_LuckRise", 0), 3);
}

}  // namespace
}  // namespace online::test
