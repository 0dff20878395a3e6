// The note field while the stage plays: lines switched on as they scroll in, moved each frame,
// switched off once passed or judged; reverse scroll; hidden arrows; a reset.
#include <gtest/gtest.h>

#include "stage/notefield/new_kv_base_script.h"
#include "stage/notefield/new_kv_splite_script.h"
#include "tests/stage/notefield/note_field_fixture.h"

namespace stage::test {
namespace {

using ::test::MakeBlock;
using ::test::MakeChart;
using ::test::MakeDivOfCells;

// Eight lines of one tap each in lane 0, and a ninth line with two taps: line k stands at 604 − 100 k.
std::unique_ptr<ZEBMobileStepDLL::Step_t> EightTapsAndAPair() {
    std::vector<std::vector<uint32_t>> rows(8, {kTap});
    rows.push_back({kTap, kTap});
    return MakeChart({MakeBlock({MakeDivOfCells(0, 250, rows)})});
}

engine::GameObject* ArrowOf(const engine::GameObject& line, int lane) {
    for (const auto& child : line.children())
        if (auto* a = child->GetComponent<NewKVSpliteScript>(); a && a->Split() == lane) return child.get();
    return nullptr;
}

TEST(NoteFieldScroll, LinesSwitchOnInOrderOnceTheyReachMinus50) {
    NoteFieldStage s;
    s.Build();
    s.Load(*EightTapsAndAPair());
    s.field->OnUpdate();
    for (int l = 0; l <= 6; ++l) EXPECT_TRUE(s.LineOn(0, l)) << l;  // line 6 at y 4
    EXPECT_FALSE(s.LineOn(0, 7));                                     // y −96
    EXPECT_EQ(s.field->mLineIndex, 7);
    EXPECT_FLOAT_EQ(s.LineObject(0, 3)->transform().localPosition().y, 304);

    s.driver.scroll = 46;  // line 7 at −50, line 8 at −150
    s.field->OnUpdate();
    EXPECT_TRUE(s.LineOn(0, 7));
    EXPECT_FALSE(s.LineOn(0, 8));
    EXPECT_EQ(s.field->mLineIndex, 8);
    s.driver.scroll = 160;
    s.field->OnUpdate();
    EXPECT_EQ(s.field->mLineIndex, -1);
    // Once every line is on the scan is over, even for a line switched off meanwhile.
    s.LineObject(0, 8)->GetComponent<NewKVLineScript>()->Active(false);
    s.field->OnUpdate();
    EXPECT_FALSE(s.LineOn(0, 8));
}

TEST(NoteFieldScroll, LinesMoveEachFrameOnlyWhileTheStagePlays) {
    const struct {
        bool ready, pause, over, moves;
    } cases[] = {{true, false, false, true}, {false, false, false, false}, {true, true, false, false},
                 {true, false, true, false}};
    for (const auto& c : cases) {
        NoteFieldStage s;
        s.Build();
        s.Load(*EightTapsAndAPair());
        s.Step();
        s.links.ready = c.ready;
        s.links.pause = c.pause;
        s.links.over = c.over;
        s.driver.scroll = 30;
        s.play.Frame();
        const engine::Vec3 p = s.LineObject(0, 2)->transform().localPosition();
        EXPECT_FLOAT_EQ(p.y, c.moves ? 434 : 404) << c.ready << c.pause << c.over;
        EXPECT_FLOAT_EQ(p.z, 10 - 2 * 0.0001f);
    }
}

TEST(NoteFieldScroll, PassedLineSwitchesOffOnlyBehindTheJudgementAnd84Past) {
    const struct {
        float y;
        Position current;
        bool on;
    } cases[] = {
        {688, {0, 3}, false},  // behind (line 1 < 3 − 1) and 84 past
        {687, {0, 3}, true},   // not far enough
        {688, {0, 2}, true},   // not behind: line 1 is the current line minus 1
        {900, {1, 0}, false},  // a later block is current
    };
    for (const auto& c : cases) {
        NoteFieldStage s;
        s.Build();
        s.Load(*EightTapsAndAPair());
        s.Step();
        s.driver.pinned[{0, 1}] = c.y;
        s.driver.current = c.current;
        s.play.Frame();
        EXPECT_EQ(s.LineOn(0, 1), c.on) << c.y << " at " << c.current.line;
    }
}

TEST(NoteFieldScroll, HiddenCellSwitchesItsArrowOffAndALineOfHiddenArrowsGoesOff) {
    NoteFieldStage s;
    s.Build();
    s.driver.scroll = 800;  // all nine lines in view
    s.Load(*EightTapsAndAPair());
    s.Step();
    ASSERT_TRUE(s.LineOn(0, 8));
    engine::GameObject* left = ArrowOf(*s.LineObject(0, 8), 0);
    engine::GameObject* right = ArrowOf(*s.LineObject(0, 8), 1);

    s.driver.Cell(0, 8, 0)->hideNote();
    s.play.Frame();
    EXPECT_FALSE(left->activeSelf());
    EXPECT_TRUE(right->activeSelf());
    EXPECT_TRUE(s.LineOn(0, 8));

    s.driver.Cell(0, 8, 1)->hideNote();
    s.play.Frame();  // the arrow goes off
    s.play.Frame();  // then its line
    EXPECT_FALSE(right->activeSelf());
    EXPECT_FALSE(s.LineOn(0, 8));
}

TEST(NoteFieldScroll, ReverseScrollMirrorsTheFieldAndTheBaseArrows) {
    NoteFieldStage s;
    s.services.setting.Function.On(Data::PlaySetting::kFunctionReverse);
    s.Build();
    s.Load(*EightTapsAndAPair());
    s.driver.pinned[{0, 2}] = 500;
    s.Step();
    s.play.Frame();
    EXPECT_FLOAT_EQ(s.field->transform().localPosition().y, 720);
    const engine::GameObject* line = s.LineObject(0, 2);
    EXPECT_NEAR(line->transform().position().y, 220, 1e-3);
    const engine::GameObject* arrow = ArrowOf(*line, 0);
    EXPECT_NEAR(arrow->transform().position().y, 220, 1e-3);
    EXPECT_NEAR(arrow->transform().position().x, 471, 1e-3);
    // Turned over twice, the line's graphics stand upright: its up is the stage's up.
    const engine::Vec3 up = line->transform().TransformPoint({0, 1, 0});
    EXPECT_NEAR(up.y - 220, 1, 1e-3);
    ASSERT_EQ(s.baseArrows->mBaseArrowObjs.size(), 1u);
    EXPECT_FLOAT_EQ(s.baseArrows->mBaseArrowObjs[0]->transform().position().y, 116);
}

TEST(NoteFieldScroll, HiddenArrowsOptionDrawsNoArrowsYetLinesStillComeAndGo) {
    NoteFieldStage s;
    s.services.setting.Function.On(Data::PlaySetting::kFunctionHideArrows);
    s.Build();
    // A long note from line 0 to line 9 (below the screen), and a tap on line 1.
    std::vector<std::vector<uint32_t>> rows(10, {0, kBody});
    rows[0] = {0, kHead};
    rows[1] = {kTap, kBody};
    rows[9] = {0, kTail};
    s.Load(*MakeChart({MakeBlock({MakeDivOfCells(0, 250, rows)})}));
    for (auto* line : s.field->_lines) {
        EXPECT_TRUE(line->mChildSplit.empty());
        for (const auto& child : line->gameObject().children()) EXPECT_FALSE(child->activeSelf());
    }
    s.Step();
    EXPECT_TRUE(s.LineOn(0, 0));
    EXPECT_TRUE(s.LineOn(0, 9)) << "the tail line carries the bar from the moment its head is on";
    s.driver.scroll = 300;  // line 1 at 804
    s.driver.current = {0, 5};
    s.play.Frame();
    EXPECT_FALSE(s.LineOn(0, 1));
}

TEST(NoteFieldScroll, ClearPutsEveryLineBackBelowTheScreenAndShowsJudgedArrowsAgain) {
    NoteFieldStage s;
    s.Build();
    s.Load(*EightTapsAndAPair());
    s.Step();
    s.driver.Cell(0, 0, 0)->hideNote();
    s.play.Frame();
    engine::GameObject* judged = ArrowOf(*s.LineObject(0, 0), 0);
    ASSERT_FALSE(judged->activeSelf());

    s.field->Clear();
    EXPECT_EQ(s.field->mLineIndex, 0);
    for (auto* line : s.field->_lines) {
        EXPECT_FALSE(line->gameObject().activeSelf());
        EXPECT_FLOAT_EQ(line->transform().localPosition().y, -50);
    }
    EXPECT_TRUE(judged->activeSelf());
}

}  // namespace
}  // namespace stage::test
