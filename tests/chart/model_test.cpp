/*
 * Checks the small chart types one at a time: how positions order and hash, when a line counts as
 * empty, and which parts of a division, block or hold stay shared after Clone. Each test builds
 * its own objects, so none depends on another. Divisions reach their lines, and lines their cells,
 * through shared pointers, which is why an edit made through a clone can show up in the source.
 */
#include <gtest/gtest.h>

#include <unordered_set>

#include "chart/block.h"
#include "chart/c_long.h"
#include "chart/div.h"
#include "chart/position.h"

namespace {
using namespace ZEBMobileStepDLL;

TEST(Position, ComparesBlockFirstAndHashesByXor) {
    EXPECT_EQ(Position(1, 2), Position(1, 2));
    EXPECT_NE(Position(1, 2), Position(2, 1));
    EXPECT_LT(Position(0, 99), Position(1, 0));
    EXPECT_LT(Position(1, 0), Position(1, 1));
    EXPECT_EQ(std::hash<Position>{}(Position(6, 3)), 5u);
    // (1, 2) and (2, 1) both hash to 3, so the set has to tell them apart by equality; the
    // repeated (1, 2) is dropped.
    std::unordered_set<Position> set{{1, 2}, {2, 1}, {1, 2}};
    EXPECT_EQ(set.size(), 2u);
    Position p(4, 5);
    p.clear();
    EXPECT_EQ(p, Position(0, 0));
}

TEST(Div, IsLineEmptyCountsOnlyCellsWithAttributes) {
    Div div;
    auto blank = std::make_shared<Line>(5);  // every slot empty
    auto zeros = std::make_shared<Line>(5);  // every slot holds an all-zero cell
    auto effectOnly = std::make_shared<Line>(5);
    auto tap = std::make_shared<Line>(5);
    for (int lane = 0; lane < 5; ++lane) {
        zeros->Set(lane, Note{});
        effectOnly->Set(lane, Note(0x0300));  // visible but no attributes
        tap->Set(lane, Note{});
    }
    tap->Set(4, Note(0x0343));
    div.pLine = {blank, zeros, effectOnly, tap};
    // nLine is set by hand beside pLine. Index 4 is one past the last line and counts as empty,
    // just as -1 does.
    div.nLine = 4;
    EXPECT_TRUE(div.IsLineEmpty(0));
    EXPECT_TRUE(div.IsLineEmpty(1));
    EXPECT_TRUE(div.IsLineEmpty(2));
    EXPECT_FALSE(div.IsLineEmpty(3));
    EXPECT_TRUE(div.IsLineEmpty(-1));
    EXPECT_TRUE(div.IsLineEmpty(4));
}

TEST(Clone, ShareWhatTheChartHoldsByReference) {
    auto div = std::make_shared<Div>();
    auto line = std::make_shared<Line>(5);
    line->Set(0, Note(0x43));
    div->pLine.push_back(line);
    div->nLine = 1;
    div->msStart = 10;

    // A cloned division has its own fields and line list but the same lines.
    auto copy = div->Clone();
    copy->msStart = 20;
    copy->pLine.push_back(std::make_shared<Line>(5));
    copy->pLine[0]->slot(0)->hideNote();
    EXPECT_EQ(div->msStart, 10);
    EXPECT_EQ(div->pLine.size(), 1u);
    EXPECT_EQ(div->pLine[0]->slot(0)->VisualEffect(), 0);
    // Written through the clone and read back through the first line pointer, so both lists must
    // hold the same cell.
    copy->pLine[0]->slot(0)->set_Attr(0x57);
    EXPECT_EQ(line->slot(0)->Attr(), 0x57);

    // A cloned block has its own division array over the same divisions.
    Block block;
    block.pDiv = {div};
    block.nDiv = 1;
    Block blockCopy = block.Clone();
    blockCopy.pDiv[0]->Speed = 3;
    blockCopy.pDiv.push_back(copy);
    EXPECT_EQ(div->Speed, 3);
    EXPECT_EQ(block.pDiv.size(), 1u);

    cLong hold;
    hold.start = line->slot(0);
    hold.startPos = Position(1, 2);
    cLong holdCopy = hold.Clone();
    EXPECT_EQ(holdCopy.start, hold.start);
    EXPECT_EQ(holdCopy.nSplit, -1);
    EXPECT_EQ(holdCopy.startPos, Position(1, 2));
}

TEST(Line, SlotsOutsideTheLineAreEmpty) {
    Line line(5);
    line.Set(7, Note(0x43));
    EXPECT_TRUE(line.AllSlotsEmpty());
    EXPECT_EQ(line.slot(7), nullptr);
    EXPECT_EQ(line.slot(-1), nullptr);
    line.Set(2, Note(0x43));
    ASSERT_NE(line.slot(2), nullptr);
    // A slot stays null until it is set; filling lane 2 does not put all-zero notes in its
    // neighbours.
    EXPECT_EQ(line.slot(1), nullptr);
    line.Clear(2);
    EXPECT_TRUE(line.AllSlotsEmpty());
}

}  // namespace
