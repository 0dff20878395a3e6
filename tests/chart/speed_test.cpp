/*
 * Drives a NewKVPlayer over small charts built in memory and checks its scroll speeds and its lane
 * changes. The speed tests set a time and draw one step so that the division at that time takes
 * effect, then call SpeedProc separately where HighSpeed should follow. The lane tests load one
 * division of raw cell words, call Randomize or Mirror, and read the changed lines back from the
 * player. Speeds, seeds and charts live in the player, so none carries over between tests.
 */
#include <gtest/gtest.h>

#include "chart/new_kv_player.h"
#include "tests/support/chart_load.h"
#include "tests/support/chart_tree.h"

namespace {
using namespace ZEBMobileStepDLL;
using test::MakeBlock;
using test::MakeChart;
using test::MakeDiv;
using test::MakeDivOfCells;

// Four lines of 250 ms make the division last 1000 ms, so starts of 0, 1000 and 2000 join without
// a hole.
std::shared_ptr<Div> SpeedDiv(float start, float speed, bool ramp = false) {
    auto div = MakeDiv(start, 250, 4);
    div->Speed = speed;
    if (ramp) div->bmFlags = Div_h_t::kFlagSpeedRamp;
    return div;
}

// Together the two calls move the position and apply the speed of the division found there.
// SpeedProc is not part of it, so an ordinary division leaves HighSpeed where it was.
void StepTo(NewKVPlayer& player, float ms) {
    player.SetCurrentTime(ms);
    player.DrawStep();
}

TEST(Speed, HighSpeedMovesTowardsTheModeSpeedByAFixedStep) {
    NewKVPlayer player;
    player.SetDefaultHighSpeed(2.0f);
    player.SetSpeed(2.12f);
    EXPECT_EQ(player.HighSpeed(), 2.0f);
    // Each call closes at most 0.05 of the distance: 2.00, 2.05, 2.10, then only the 0.02 left to
    // 2.12. The fourth call finds the target reached and must not pass it.
    const float expected[] = {2.05f, 2.10f, 2.12f, 2.12f};
    for (float e : expected) {
        player.SpeedProc();
        EXPECT_NEAR(player.HighSpeed(), e, 1e-5f);
    }
    player.SetSpeed(1.0f);
    player.SpeedProc();
    EXPECT_NEAR(player.HighSpeed(), 2.07f, 1e-5f);
}

TEST(Speed, CrossingIntoAFasterDivisionChangesTheModeSpeedAtOnce) {
    NewKVPlayer player;
    ASSERT_TRUE(test::LoadTree(player, *MakeChart({MakeBlock({SpeedDiv(0, 1)}), MakeBlock({SpeedDiv(1000, 2)})})));
    // clearAll sets the speeds back to 1, so it has to come before the default is chosen.
    player.clearAll();
    player.SetDefaultHighSpeed(2);  // a speed setting of 300 on a song at 150 BPM
    StepTo(player, 500);
    EXPECT_EQ(player.ModeSpeed(), 2);
    StepTo(player, 1100);
    // Going from division speed 1 to 2 doubles the mode speed, 2 * 2 / 1 = 4, while HighSpeed
    // waits for SpeedProc.
    EXPECT_EQ(player.ModeSpeed(), 4);
    EXPECT_EQ(player.HighSpeed(), 2);
    player.SpeedProc();
    EXPECT_NEAR(player.HighSpeed(), 2.05f, 1e-6f);
}

TEST(Speed, ARampRunsAcrossTheWholeDivision) {
    NewKVPlayer player;
    ASSERT_TRUE(test::LoadTree(player, *MakeChart({MakeBlock({SpeedDiv(0, 1)}), MakeBlock({SpeedDiv(1000, 3, true)}),
                                                   MakeBlock({SpeedDiv(2000, 0.5f)})})));
    player.clearAll();
    player.SetDefaultHighSpeed(1);
    // The ramp goes from the speed before the division, 1, to its own 3 over 1000 ms: 1500 gives 1
    // + 2 * 0.5 = 2 and 1999 gives 1 + 2 * 0.999 = 2.998. The step to 2100 only leaves the ramp
    // for the checks after the loop.
    const struct {
        float ms, speed;
    } cases[] = {{900, 1}, {1000, 1}, {1500, 2}, {1750, 2.5f}, {1999, 2.998f}, {2100, 3}};
    for (const auto& c : cases) {
        StepTo(player, c.ms);
        if (c.ms < 2000) {
            EXPECT_NEAR(player.HighSpeed(), c.speed, 1e-3f) << c.ms;
        }
    }
    // After the ramp an ordinary division changes the mode speed; HighSpeed follows frame by frame.
    EXPECT_EQ(player.ModeSpeed(), 0.5f);
    EXPECT_NEAR(player.HighSpeed(), 2.998f, 1e-3f);
}

TEST(Speed, ANewStageResetsTheBlockSpeeds) {
    NewKVPlayer player;
    ASSERT_TRUE(test::LoadTree(player, *MakeChart({MakeBlock({SpeedDiv(0, 3)})})));
    StepTo(player, 10);
    EXPECT_EQ(player.BlockSpeed(), 3);
    player.clearAll();
    EXPECT_EQ(player.BlockSpeed(), 1);
    EXPECT_EQ(player.HighSpeed(), 1);
    EXPECT_EQ(player.ModeSpeed(), 1);
    EXPECT_EQ(player.ModeSpeedExt(), 1);
}

// The lane of each long note's cells, line by line: -1 when the line holds none.
std::vector<int> LanesOf(const Div& div, uint8_t longBits) {
    // A later match on the same line replaces an earlier one, so the result is exact only for
    // lines with at most one such cell.
    std::vector<int> lanes;
    for (const auto& line : div.pLine) {
        int lane = -1;
        for (int x = 0; x < line->size(); ++x) {
            const Note* cell = line->slot(x);
            if (cell && (cell->Attr() & Attributes::bLong) && cell->Long() == longBits) lane = x;
        }
        lanes.push_back(lane);
    }
    return lanes;
}

TEST(Lanes, RandomizeKeepsLongNotesInOneLane) {
    constexpr uint32_t X = 0x43, M = 0x57, H = 0x5B, W = 0x5F;
    const std::vector<std::vector<uint32_t>> rows = {
        {X, X, 0, 0, 0}, {M, 0, X, 0, 0}, {H, X, 0, X, 0}, {H, 0, 0, 0, X}, {W, X, X, 0, 0},
        {0, 0, M, 0, X}, {X, 0, H, X, 0}, {0, X, W, 0, X}, {}, {X, X, X, X, X}};
    // Unchanged rows would pass the other checks too, so at least one of the 30 seeds has to move
    // a long note from its starting lane, 0 or 2.
    bool anyMoved = false;
    for (uint64_t seed = 1; seed <= 30; ++seed) {
        NewKVPlayer player;
        player.SetRandomSeed(seed);
        ASSERT_TRUE(test::LoadTree(player, *MakeChart({MakeBlock({MakeDivOfCells(0, 250, rows)})})));
        player.Randomize();
        const Div& div = *player.GetDiv(0);
        for (int l = 0; l < 10; ++l) {
            int taps = 0;
            for (int x = 0; x < 5; ++x) taps += div.pLine[l]->HasCell(x) && div.pLine[l]->slot(x)->Attr() == X;
            int original = 0;
            for (uint32_t c : rows[l]) original += c == X;
            EXPECT_EQ(taps, original) << "line " << l;
        }
        const auto heads = LanesOf(div, Attributes::LongStart), bodies = LanesOf(div, Attributes::LongMiddle),
                   tails = LanesOf(div, Attributes::LongEnd);
        EXPECT_EQ(bodies[2], heads[1]);
        EXPECT_EQ(bodies[3], heads[1]);
        EXPECT_EQ(tails[4], heads[1]);
        EXPECT_EQ(bodies[6], heads[5]);
        EXPECT_EQ(tails[7], heads[5]);
        EXPECT_TRUE(div.pLine[8]->AllSlotsEmpty());
        anyMoved |= heads[1] != 0 || heads[5] != 2;
    }
    EXPECT_TRUE(anyMoved);
}

TEST(Lanes, RandomizeRepeatsForASeedAndKeepsALoneFreeLane) {
    constexpr uint32_t X = 0x43, M = 0x57, H = 0x5B, W = 0x5F;
    auto shuffled = [](uint64_t seed, const std::vector<std::vector<uint32_t>>& rows) {
        NewKVPlayer player;
        player.SetRandomSeed(seed);
        EXPECT_TRUE(test::LoadTree(player, *MakeChart({MakeBlock({MakeDivOfCells(0, 250, rows)})})));
        player.Randomize();
        std::vector<uint32_t> words;
        for (const auto& line : player.GetDiv(0)->pLine) {
            for (int x = 0; x < 5; ++x) words.push_back(line->HasCell(x) ? line->slot(x)->dw : 0xFFFFFFFFu);
        }
        return words;
    };
    std::vector<std::vector<uint32_t>> rows;
    for (int l = 0; l < 20; ++l) rows.push_back({X, static_cast<uint32_t>(l % 3 ? X : 0), 0, X, 0});
    EXPECT_EQ(shuffled(5, rows), shuffled(5, rows));
    EXPECT_NE(shuffled(5, rows), shuffled(6, rows));

    // Every line has one free lane (the others are long-note bodies and tails): nothing can move.
    const std::vector<std::vector<uint32_t>> held = {{H, H, X, H, H}, {H, H, 0, H, H}, {W, W, X, W, W}};
    std::vector<uint32_t> unmoved;
    for (const auto& row : held) {
        // Loaded cells carry the 0x0300 bits besides their attribute, so 0x5B is expected as
        // 0x035B; a zero cell stays 0.
        for (uint32_t c : row) unmoved.push_back(c ? c | 0x0300u : 0);
    }
    for (uint64_t seed = 1; seed < 10; ++seed) EXPECT_EQ(shuffled(seed, held), unmoved) << seed;
    (void)M;
}

TEST(Lanes, MirrorSwapsLanesAcrossTheMiddle) {
    for (int lanes : {5, 10}) {
        std::vector<uint32_t> row(static_cast<size_t>(lanes), 0);
        row[2] = 0x43;
        row[0] = 0x57;
        NewKVPlayer player;
        ASSERT_TRUE(test::LoadTree(player, *MakeChart({MakeBlock({MakeDivOfCells(0, 250, {row, {}}, lanes)})}, lanes)));
        player.Mirror();
        const Line& line = *player.GetDiv(0)->pLine[0];
        // Lane x goes to lanes - 1 - x over the full width: lane 2 stays in the middle of 5 but
        // becomes 7 of 10, and lane 0 becomes 4 or 9.
        EXPECT_EQ(line.slot(lanes == 5 ? 2 : 7)->Attr(), 0x43) << lanes;
        EXPECT_EQ(line.slot(lanes - 1)->Attr(), 0x57) << lanes;
        EXPECT_EQ(line.slot(0)->Attr(), 0) << lanes;
        EXPECT_TRUE(player.GetDiv(0)->pLine[1]->AllSlotsEmpty());
    }
}

}  // namespace
