#include <gtest/gtest.h>

#include "chart/step.h"
#include "tests/support/chart_load.h"
#include "tests/support/chart_tree.h"

namespace {
using namespace ZEBMobileStepDLL;
using test::MakeBlock;
using test::MakeChart;
using test::MakeDiv;

// Two blocks of one division each, ending at 1000 ms and 2000 ms.
std::unique_ptr<Step_t> TwoBlocks() {
    return MakeChart({MakeBlock({MakeDiv(0, 250, 4)}), MakeBlock({MakeDiv(1000, 250, 4)})});
}

TEST(Timeline, GetBlockFindsTheFirstBlockEndingAfterTheTime) {
    Step player;
    ASSERT_TRUE(test::LoadTree(player, *TwoBlocks()));
    const struct {
        float ms;
        int hint, block;
    } cases[] = {
        {1500, 0, 1}, {500, 1, 0}, {2500, 0, 1}, {999.9f, 1, 0}, {1000, 0, 1}, {-300, -1, -1},
        {0, -1, 0},  {0, 7, 0},   {-5, 1, 0},   {2000, 1, 1},
    };
    for (const auto& c : cases) EXPECT_EQ(player.GetBlock(c.ms, c.hint), c.block) << c.ms << " hint " << c.hint;
}

TEST(Timeline, LinesOfADivision) {
    Step player;
    ASSERT_TRUE(test::LoadTree(player, *MakeChart({MakeBlock({MakeDiv(0, 250, 8)})})));
    const Div& div = *player.GetDiv(0);
    const struct {
        float ms;
        int line, endLine;
    } cases[] = {{999, 3, 4}, {-5, 0, 0}, {5000, 20, 8}, {0, 0, 1}, {250, 1, 2}, {1999.9f, 7, 8}};
    for (const auto& c : cases) {
        EXPECT_EQ(player.GetLine(c.ms, 0), c.line) << c.ms;
        EXPECT_EQ(Step::GetEndLine(c.ms, div), c.endLine) << c.ms;
    }
    EXPECT_EQ(player.GetLine(100, 5), 0);  // no such block
    EXPECT_EQ(Step::DivEndTime(&div), 2000);
    EXPECT_EQ(Step::DivEndTime(nullptr), -1);
}

TEST(Timeline, DivisionsThatTakeNoTimeHaveNoLines) {
    auto stop = MakeDiv(1000, 0, 3);
    stop->bmFlags = Div_h_t::kFlagNoTime;
    Step player;
    ASSERT_TRUE(test::LoadTree(player, *MakeChart({MakeBlock({MakeDiv(0, 250, 4)}), MakeBlock({stop}),
                                                   MakeBlock({MakeDiv(1000, 250, 4)})})));
    EXPECT_EQ(player.GetLine(1500, 1), 0);
    EXPECT_EQ(Step::GetEndLine(1500, *player.GetDiv(1)), 0);
    // The stop ends where it starts, so time 1000 belongs to the block after it.
    EXPECT_EQ(player.GetBlock(1000, 0), 2);
}

TEST(Timeline, SetCurrentTimeNeverMovesBackwards) {
    Step player;
    ASSERT_TRUE(test::LoadTree(player, *TwoBlocks()));
    EXPECT_EQ(player.CurPos(), Position(-1, 0));  // InitData without random blocks
    player.SetCurrentTime(200);
    EXPECT_EQ(player.CurPos(), Position(0, 0));
    player.SetCurrentTime(1600);
    EXPECT_EQ(player.CurPos(), Position(1, 2));
    EXPECT_EQ(player.PrevPos(), Position(0, 0));
    player.SetCurrentTime(100);
    EXPECT_EQ(player.msCurTime(), 1600);
    EXPECT_EQ(player.CurPos(), Position(1, 2));
    EXPECT_EQ(player.PrevPos(), Position(1, 2));
    player.SetCurrentTime(9000);  // past the end: the last block, lines beyond its end
    EXPECT_EQ(player.CurPos(), Position(1, 32));
}

// Block 2 switches; blocks 3 and 5 share its group and follow it; block 4 is in another group; block 6
// shares the group without following and stops the walk, so block 7 keeps its division.
TEST(Timeline, SetDivisionPropagatesToFollowersOfTheGroup) {
    const uint8_t group = 3, follows = Block_h_t::kFollowsGroup;
    std::vector<Block> blocks;
    for (int k = 0; k < 8; ++k) {
        const float start = 1000.0f * k;
        uint8_t divSel = group;
        if (k == 3 || k == 5 || k == 7) divSel = group | follows;
        if (k == 4) divSel = 4 | follows;
        if (k == 5) {
            blocks.push_back(MakeBlock({MakeDiv(start, 250, 4)}, divSel));  // a single division
        } else {
            blocks.push_back(MakeBlock({MakeDiv(start, 250, 4), MakeDiv(start, 125, 8), MakeDiv(start, 500, 2)}, divSel));
        }
    }
    Step player;
    ASSERT_TRUE(test::LoadTree(player, *MakeChart(blocks)));
    player.SetCurrentTime(2100);
    player.SetDivision(2, 1);
    EXPECT_EQ(player.DivTbl(), (std::vector<int32_t>{0, 0, 1, 1, 0, 0, 0, 0}));
    EXPECT_EQ(player.CurPos(), Position(2, 0));
    EXPECT_EQ(player.GetDiv(2)->msPerLine(), 125);

    player.SetDivision(2, 2);
    EXPECT_EQ(player.DivTbl(), (std::vector<int32_t>{0, 0, 2, 2, 0, 0, 0, 0}));
    player.SetDivision(6, 2);
    EXPECT_EQ(player.DivTbl(), (std::vector<int32_t>{0, 0, 2, 2, 0, 0, 2, 2}));
    player.SetDivision(99, 1);  // no such block: nothing changes
    EXPECT_EQ(player.DivTbl(), (std::vector<int32_t>{0, 0, 2, 2, 0, 0, 2, 2}));
}

// Exposes the judge window so that the effect of a division switch on it can be seen.
class WindowedStep : public Step {
public:
    void SetWindow(Position start, Position end) {
        mJudgeStartPos = start;
        mJudgeEndPos = end;
    }
    Position JudgeStart() const { return mJudgeStartPos; }
    Position JudgeEnd() const { return mJudgeEndPos; }
};

TEST(Timeline, SetDivisionUnregistersLinesOfTheChangedBlock) {
    std::vector<Block> blocks;
    for (int k = 0; k < 4; ++k) blocks.push_back(MakeBlock({MakeDiv(1000.0f * k, 250, 4), MakeDiv(1000.0f * k, 125, 8)}));
    const struct {
        Position start, end;
        int block;
        Position expectedEnd;
    } cases[] = {
        {{2, 1}, {3, 2}, 2, {2, 1}},  // the window starts in or after the block: nothing stays registered
        {{3, 0}, {3, 2}, 2, {3, 0}},
        {{1, 3}, {2, 2}, 2, {2, 0}},  // registered lines of the block are dropped, earlier ones stay
        {{1, 3}, {3, 1}, 2, {2, 0}},
        {{0, 1}, {1, 2}, 2, {1, 2}},  // the window lies before the block: untouched
    };
    for (const auto& c : cases) {
        WindowedStep player;
        ASSERT_TRUE(test::LoadTree(player, *MakeChart(blocks)));
        player.SetWindow(c.start, c.end);
        player.SetDivision(c.block, 1);
        EXPECT_EQ(player.JudgeStart(), c.start);
        EXPECT_EQ(player.JudgeEnd(), c.expectedEnd) << c.end.block << ":" << c.end.line;
        // Choosing the division a block already has changes nothing.
        player.SetWindow(c.start, c.end);
        player.SetDivision(c.block, 1);
        EXPECT_EQ(player.JudgeEnd(), c.end);
    }
}

TEST(Timeline, RandomDivisionsRepeatForTheSameSeed) {
    std::vector<Block> blocks;
    for (int k = 0; k < 12; ++k) {
        const float start = 1000.0f * k;
        blocks.push_back(MakeBlock({MakeDiv(start, 250, 4), MakeDiv(start, 125, 8), MakeDiv(start, 500, 2)},
                                   k % 3 == 0 ? Block_h_t::kRandomDiv | k : 0));
    }
    const auto chart = MakeChart(blocks);
    auto draw = [&](uint64_t seed) {
        Step player;
        player.SetRandomSeed(seed);
        EXPECT_TRUE(test::LoadTree(player, *chart));
        // Drawing divisions places the position at time 0.
        EXPECT_EQ(player.CurPos(), Position(0, 0));
        return player.DivTbl();
    };
    const auto first = draw(7);
    EXPECT_EQ(draw(7), first);
    bool anyOther = false;
    for (uint64_t seed = 1; seed < 20; ++seed) anyOther |= draw(seed) != first;
    EXPECT_TRUE(anyOther);
    for (int k = 0; k < 12; ++k) {
        if (k % 3) {
            EXPECT_EQ(first[k], 0) << k;
        }
        EXPECT_GE(first[k], 0);
        EXPECT_LT(first[k], 3);
    }
}

TEST(Timeline, BeatIsTheScrollOffsetWithinTheLine) {
    auto div = MakeDiv(1000, 250, 8);
    div->set_Gap(1);
    Step player;
    ASSERT_TRUE(test::LoadTree(player, *MakeChart({MakeBlock({div})})));
    const struct {
        float ms, beat;
    } cases[] = {{900, 0.2f}, {1000, 0}, {1100, -0.2f}, {1250, 0}, {1300, -0.1f}};
    for (const auto& c : cases) {
        player.SetCurrentTime(c.ms);
        player.UpdateBeat();
        EXPECT_NEAR(player.Beat(), c.beat, 1e-6f) << c.ms;
    }
}

TEST(Timeline, BeatBeforeADivisionWithoutGapIsZero) {
    Step player;
    ASSERT_TRUE(test::LoadTree(player, *MakeChart({MakeBlock({MakeDiv(1000, 250, 8)})})));
    player.SetCurrentTime(900);
    player.UpdateBeat();
    EXPECT_EQ(player.Beat(), 0);
}

TEST(Timeline, InitDataRewindsTheTimeline) {
    Step player;
    ASSERT_TRUE(test::LoadTree(player, *TwoBlocks()));
    player.SetCurrentTime(1500);
    ASSERT_TRUE(player.InitData());
    EXPECT_EQ(player.msCurTime(), 0);
    EXPECT_EQ(player.CurPos(), Position(-1, 0));
    EXPECT_EQ(player.ProcessingPos(), Position(0, 0));
    player.Unload();
    EXPECT_EQ(player.step(), nullptr);
    EXPECT_FALSE(player.InitData());
    EXPECT_EQ(player.GetDiv(0), nullptr);
    player.SetCurrentTime(10);  // without a chart the position just stays put
    EXPECT_EQ(player.GetBlock(10, 0), -1);
}

}  // namespace
