// Building the note field from a chart: which lines and arrows exist, where they stand, and which
// division of a block they show.
#include <gtest/gtest.h>

#include <set>

#include "stage/notefield/new_kv_base_script.h"
#include "stage/notefield/new_kv_long_splite_script.h"
#include "stage/notefield/new_kv_splite_script.h"
#include "stage/notefield/note_field_display.h"
#include "tests/stage/notefield/note_field_fixture.h"

namespace stage::test {
namespace {

using ::test::MakeBlock;
using ::test::MakeChart;
using ::test::MakeDivOfCells;

// Looks only at direct children and returns them in child order, which the lane test relies on to
// match index and lane. Long notes are found as well, since their script derives from
// NewKVSpliteScript.
std::vector<NewKVSpliteScript*> Arrows(const engine::GameObject& line) {
    std::vector<NewKVSpliteScript*> out;
    for (const auto& child : line.children())
        if (auto* a = child->GetComponent<NewKVSpliteScript>()) out.push_back(a);
    return out;
}

TEST(NoteFieldBuild, TemplatesNameEveryPartTheFieldAndRowsNeed) {
    NoteFieldStage s;
    s.Build();
    EXPECT_NE(s.field->lineObj, nullptr);
    for (int i = 0; i < 5; ++i) {
        // ASSERT and not EXPECT, because the Find calls below would go through a null template.
        ASSERT_NE(s.field->Splite[i], nullptr) << i;
        ASSERT_NE(s.field->LongSplite[i], nullptr) << i;
        EXPECT_NE(s.field->LongSplite[i]->Find("Bar"), nullptr) << i;
        EXPECT_NE(s.field->LongSplite[i]->Find("ArrowStart"), nullptr) << i;
    }
    ASSERT_NE(s.baseArrows->gobBase, nullptr);
    // The template row itself stays hidden; the rows made from it for a chart are the ones that
    // are active.
    EXPECT_FALSE(s.baseArrows->gobBase->activeSelf());
    const auto* row = s.baseArrows->gobBase->GetComponent<NewKVBaseScript>();
    ASSERT_NE(row, nullptr);
    EXPECT_NE(row->objBase, nullptr);
    EXPECT_NE(row->objBaseEff, nullptr);
    for (int i = 0; i < 5; ++i) {
        EXPECT_NE(row->KeyArrow(i), nullptr) << i;
        EXPECT_NE(row->Explosion(i), nullptr) << i;
    }
    EXPECT_EQ(NoteField::Ins(), s.field);
    EXPECT_EQ(BaseArrows::Ins(), s.baseArrows);
}

TEST(NoteFieldBuild, LanesStandAtTheirColumnsForSingleAndDoubleCharts) {
    const struct {
        int lanes;
        // The field's origin is 272 left of a row's centre: the only row at 640, or the left row
        // at 430 in a double chart.
        float fieldX;
        float firstLaneX;
    } cases[] = {{5, 640 - 272, 471}, {10, 430 - 272, 261}};
    for (const auto& c : cases) {
        NoteFieldStage s;
        s.Build();
        std::vector<uint32_t> row(static_cast<size_t>(c.lanes), kTap);
        s.Load(*MakeChart({MakeBlock({MakeDivOfCells(0, 250, {{}, row}, c.lanes)})}, c.lanes));
        ASSERT_EQ(s.field->_lines.size(), 1u) << c.lanes;
        EXPECT_FLOAT_EQ(s.field->transform().localPosition().x, c.fieldX);
        const engine::GameObject* line = s.LineObject(0, 1);
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->name(), "Line_0_0_1");
        // Lines are built switched off; being in the chart does not yet make them visible.
        EXPECT_FALSE(line->activeSelf());
        const auto arrows = Arrows(*line);
        ASSERT_EQ(static_cast<int>(arrows.size()), c.lanes);
        for (int i = 0; i < c.lanes; ++i) {
            EXPECT_EQ(arrows[static_cast<size_t>(i)]->Split(), i);
            // Lanes are 84 apart with no gap between the two halves of a double chart: lane 5
            // stands at 261 + 420 = 681, which is also 850 - 169, the first arrow of the second
            // base row.
            EXPECT_FLOAT_EQ(arrows[static_cast<size_t>(i)]->transform().position().x, c.firstLaneX + 84.0f * i)
                << c.lanes << " lanes, lane " << i;
        }
    }
}

TEST(NoteFieldBuild, ChartOfEmptyLinesBuildsNothingAndStepsDoNothing) {
    NoteFieldStage s;
    s.Build();
    // A line without cells and a line of five zero cells count the same: neither gets an object.
    s.Load(*MakeChart({MakeBlock({MakeDivOfCells(0, 250, {{}, {0, 0, 0, 0, 0}, {}})})}));
    EXPECT_TRUE(s.field->_lines.empty());
    const size_t children = s.field->gameObject().childCount();
    s.Step();
    // -1 means that no line has been reached, which must still hold after a step over an empty
    // field.
    EXPECT_EQ(s.field->mLineIndex, -1);
    EXPECT_EQ(s.field->gameObject().childCount(), children);
}

TEST(NoteFieldBuild, TapsAndLongTailsGetObjectsWhileHeadsAndBodiesDoNot) {
    NoteFieldStage s;
    s.Build();
    s.Load(*MakeChart({MakeBlock({MakeDivOfCells(
        0, 250, {{kTap, kHead, 0, 0, 0}, {0, kBody, 0, 0, 0}, {0, kTail, 0, 0x53, 0}})})}));
    // The middle line holds nothing but a body and still gets its line object; it just has no
    // arrow on it.
    ASSERT_EQ(s.field->_lines.size(), 3u);
    const auto first = Arrows(*s.LineObject(0, 0));
    // Only the tap in lane 0 counts. The head in lane 1 has no object of its own here, because the
    // whole long note is drawn by the one on its tail's line.
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0]->Type, NewKVSpliteScript::kTap);
    EXPECT_TRUE(Arrows(*s.LineObject(0, 1)).empty());
    // A cell with only the no-rush bit among the long bits draws nothing.
    const auto last = Arrows(*s.LineObject(0, 2));
    ASSERT_EQ(last.size(), 1u);
    EXPECT_EQ(last[0]->Type, NewKVSpliteScript::kLong);
    EXPECT_NE(dynamic_cast<NewKVLongSpliteScript*>(last[0]), nullptr);
}

TEST(NoteFieldBuild, LongNoteRecordIsSharedByHeadAndTailLinesAndAStrayTailHasNoHead) {
    NoteFieldStage s;
    s.Build();
    s.Load(*MakeChart({MakeBlock({MakeDivOfCells(
        0, 250, {{0, 0, kHead, 0, 0}, {0, 0, kTail, 0, 0}, {0, 0, kTap, 0, 0}, {0, 0, kTail, 0, 0}})})}));
    auto* head = s.LineObject(0, 0)->GetComponent<NewKVLineScript>();
    auto* tail = s.LineObject(0, 1)->GetComponent<NewKVLineScript>();
    auto* stray = s.LineObject(0, 3)->GetComponent<NewKVLineScript>();
    ASSERT_EQ(head->mLongNote.size(), 1u);
    ASSERT_EQ(tail->mLongNote.size(), 1u);
    // Compares the entries themselves: head and tail line have to refer to one record, so that a
    // change made through one is seen through the other.
    EXPECT_EQ(head->mLongNote[0], tail->mLongNote[0]);
    // The argument is the lane, not an index into mLongNote. A lane without a long note gives
    // null, as lane 1 does below.
    const auto& rec = *tail->GetLongNoteInfo(2);
    EXPECT_EQ(rec.startObj, head);
    EXPECT_EQ(rec.endObj, tail);
    EXPECT_EQ(rec.startPos, Position(0, 0));
    EXPECT_EQ(rec.endPos, Position(0, 1));
    EXPECT_FLOAT_EQ(rec.InitHalfHeight, 32);  // the bar graphic is 64 high
    EXPECT_EQ(tail->GetLongNoteInfo(1), nullptr);
    // The second tail follows no head of its own: it must not reach back to the first note's head.
    ASSERT_NE(stray->GetLongNoteInfo(2), nullptr);
    EXPECT_EQ(stray->GetLongNoteInfo(2)->startObj, nullptr);
    // The stray tail must not have added a record to the first head's line either.
    EXPECT_EQ(head->mLongNote.size(), 1u);
}

TEST(NoteFieldBuild, RandomBlockShowsTheDivisionTheTimelineJudges) {
    std::set<int> seen;
    for (uint64_t seed = 1; seed <= 24; ++seed) {
        NoteFieldStage s;
        s.Build();
        // The seed is set before Load because the division is already chosen when the field is
        // built from the chart.
        s.driver.step.SetRandomSeed(seed);
        // Division 0 has its arrow in lane 0, division 1 in lane 4.
        s.Load(*MakeChart({MakeBlock({MakeDivOfCells(0, 250, {{kTap, 0, 0, 0, 0}}),
                                      MakeDivOfCells(0, 250, {{0, 0, 0, 0, kTap}})},
                                     ZEBMobileStepDLL::Block_h_t::kRandomDiv)}));
        // The test does not expect a certain division for a seed. It asks the timeline which one
        // it chose and holds the field to that answer, in the arrow's lane and in the middle
        // number of the line's name.
        const int active = s.driver.step.GetDivIndex(0);
        seen.insert(active);
        ASSERT_EQ(s.field->_lines.size(), 1u);
        const auto arrows = Arrows(*s.LineObject(0, 0));
        ASSERT_EQ(arrows.size(), 1u);
        EXPECT_EQ(arrows[0]->Split(), active == 0 ? 0 : 4) << "seed " << seed;
        EXPECT_EQ(s.LineObject(0, 0)->name(), "Line_0_" + std::to_string(active) + "_0");
    }
    // Without this check the test would also pass if every seed gave the same division, and the
    // other branch would never have been tried.
    EXPECT_EQ(seen.size(), 2u) << "the seeds should draw both divisions";
}

TEST(NoteFieldBuild, SecondBuildReplacesTheFirst) {
    NoteFieldStage s;
    s.Build();
    const auto tree = MakeChart({MakeBlock({MakeDivOfCells(0, 250, {{kTap}, {kTap}})})});
    s.Load(*tree);
    const size_t children = s.field->gameObject().childCount();
    // Load has already built the field once, so this is the second build from the same chart. If
    // lines were added instead of replaced, there would be four of them and more children than
    // counted above.
    s.field->CreateBlock(s.driver.step);
    s.play.Frame();  // destroyed objects go at the end of the step
    EXPECT_EQ(s.field->_lines.size(), 2u);
    EXPECT_EQ(s.field->gameObject().childCount(), children);
}

}  // namespace
}  // namespace stage::test

namespace stage::test {
namespace {

TEST(NoteFieldBuild, NoteSkinNamesItsBundleAndAnUnknownSkinShowsTheFirst) {
    const struct {
        // Skins count from 0 and bundles from 1, so skin 4 is noteskin_5. One step past the end,
        // 5, and one before the start, -1, both fall back to noteskin_1.
        int skin;
        const char* bundle;
    } cases[] = {{0, "noteskin_1"}, {4, "noteskin_5"}, {5, "noteskin_1"}, {-1, "noteskin_1"}};
    for (const auto& c : cases) EXPECT_EQ(NoteFieldDisplay::NoteSkinBundle(c.skin), c.bundle) << c.skin;
}

}  // namespace
}  // namespace stage::test
