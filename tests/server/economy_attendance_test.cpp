// Attendance: one check per UTC day, a counter of attended days that never resets, the board's row of
// that day (every 21st day its cycle's song), and the day mark the game compares.
#include <gtest/gtest.h>

#include <map>

#include "tests/server/fixtures/economy_fixture.h"

namespace {

using test::kDay;
using test::kWednesdayNoon;

// Each test signs up a player, moves the server clock by hand and checks attendance through
// Attend, which returns the counter, the reward and the day mark. The clock alone decides whether
// a check falls on a new day, so it must be set before Attend. Goods and Songs then confirm that
// the answer matches what the player holds.
class EconomyAttendance : public test::EconomyTest {};

TEST_P(EconomyAttendance, EachAttendedDayPaysItsBoardRowAndEvery21stItsSong) {
    auto game = NewPlayer();
    // The fixture's Check[n] pays n of goods kind (1, 2, 4, 5)[n % 4]; CheckSong[c] pays song daily0c.
    const struct {
        int mainType;
        const char* subType;
        int value;
    } unset{-1, "", 0};
    // Only days where the rule changes are listed. Day 20 gives 20 % 4 = 0, so kind 1 and value
    // 20. Day 21 is a song day of cycle 21 / 21 = 1, and day 42 of cycle 2.
    std::map<int, decltype(unset)> expected{
        {1, {2, "", 1}}, {20, {1, "", 20}}, {21, {3, "daily01", 1}}, {22, {4, "", 22}}, {42, {3, "daily02", 1}}};
    // n counts checks, not calendar days: n = 2 falls on offset 2, n = 3 on 3 + 1 = 4, and n = 42
    // on 42 + 14 = 56.
    for (int n = 1; n <= 42; ++n) {
        // Missed days do not reset the counter: every third day is skipped.
        server().clock().Set(kWednesdayNoon + (n + n / 3) * kDay);
        const auto check = Attend(*game);
        ASSERT_EQ(check.Attendance, n);
        if (auto it = expected.find(n); it != expected.end()) {
            EXPECT_EQ(check.MainType, it->second.mainType) << "day " << n;
            EXPECT_EQ(check.SubType, it->second.subType) << "day " << n;
            EXPECT_EQ(check.Value, it->second.value) << "day " << n;
        }
    }
    EXPECT_EQ(Songs(*game), (std::vector<std::string>{"daily01", "daily02"}));
    EXPECT_EQ(Number(*game, "SELECT amount FROM quest_progress WHERE player_id = $1 AND kind = 2 AND family = 11"), 42)
        << "every attended day counts";
}

TEST_P(EconomyAttendance, ASecondCheckTheSameDayChangesNothing) {
    auto game = NewPlayer();
    const auto first = Attend(*game);
    EXPECT_EQ(first.Attendance, 1);
    EXPECT_EQ(first.Show, 64) << "5 March is day 64";
    const auto goods = Goods(*game);
    // Noon plus 43199 seconds is the last second of the day, so the single second added below
    // crosses the boundary exactly.
    server().clock().Set(kWednesdayNoon + 12 * 3600 - 1);  // 23:59:59 the same day
    const auto again = Attend(*game);
    EXPECT_EQ(again.Attendance, 1);
    EXPECT_EQ(again.Show, 64);
    // A repeated check still succeeds with the current counter, but its reward is kind 0, empty
    // and 0.
    EXPECT_EQ(again.MainType, 0);
    EXPECT_EQ(again.SubType, "");
    EXPECT_EQ(again.Value, 0);
    EXPECT_EQ(Goods(*game), goods);
    server().clock().Advance(1);  // midnight
    const auto next = Attend(*game);
    EXPECT_EQ(next.Attendance, 2);
    EXPECT_EQ(next.Show, 65);
}

TEST_P(EconomyAttendance, SignInTellsWhetherTodayIsChecked) {
    auto game = NewPlayer();
    EXPECT_EQ(Login(*game).NoShow, 0);
    Attend(*game);
    const auto after = Login(*game);
    EXPECT_EQ(after.NoShow, 1);
    EXPECT_EQ(after.Attendance, 1);
    server().clock().Advance(kDay);
    EXPECT_EQ(Login(*game).NoShow, 0);
}

TEST_P(EconomyAttendance, AnOwnedBoardSongIsPaidAsShoes) {
    auto game = NewPlayer();
    GrantTo(*game, 3, "daily01", 1);
    // Twenty checks bring the counter to 20, so the next one reaches the song row.
    for (int n = 1; n < 21; ++n) {
        server().clock().Set(kWednesdayNoon + n * kDay);
        Attend(*game);
    }
    // Read after the loop because some of the first twenty rows pay shoes too.
    const int shoes = Goods(*game).shoes;
    server().clock().Set(kWednesdayNoon + 21 * kDay);
    const auto day21 = Attend(*game);
    EXPECT_EQ(day21.MainType, 2);
    EXPECT_EQ(day21.SubType, "");
    EXPECT_EQ(day21.Value, server().ctx().settings.duplicate_song_shoes);
    EXPECT_EQ(Goods(*game).shoes, shoes + server().ctx().settings.duplicate_song_shoes);
}

TEST_P(EconomyAttendance, AMissingRowPaysNothingButCounts) {
    auto game = NewPlayer();
    // The first check looks up row 1. With the row gone the counter still rises to 1.
    server().ctx().tables.check.erase(1);
    const auto goods = Goods(*game);
    const auto check = Attend(*game);
    EXPECT_EQ(check.Attendance, 1);
    EXPECT_EQ(check.MainType, 0);
    EXPECT_EQ(Goods(*game), goods);
}

RHYTHM_ON_EVERY_BACKEND(EconomyAttendance);

}  // namespace
