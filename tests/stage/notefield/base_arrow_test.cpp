// The base arrow rows: where they stand, which pad lights which pressed image, the hidden base
// arrows option, the hit explosions and the registration with the stage manager.
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "stage/notefield/new_explosion.h"
#include "stage/notefield/new_key_arrow.h"
#include "stage/notefield/new_kv_base_script.h"
#include "tests/stage/notefield/note_field_fixture.h"

namespace stage::test {
namespace {

using ::test::MakeBlock;
using ::test::MakeChart;
using ::test::MakeDivOfCells;

// Loads one line with a tap in every lane. The number of lanes decides the rows: 5 lanes give one
// row, 10 give two.
void LoadChart(NoteFieldStage& s, int lanes) {
    s.Load(*MakeChart({MakeBlock({MakeDivOfCells(0, 250, {std::vector<uint32_t>(static_cast<size_t>(lanes), kTap)}, lanes)})},
                      lanes));
}

// Reads the image's own active flag, whatever its parents are set to. Row and lane are not
// checked, so both must exist in the loaded chart.
bool KeyOn(const NoteFieldStage& s, int row, int lane) {
    return s.baseArrows->mBaseArrowObjs[static_cast<size_t>(row)]->KeyArrowObjs[static_cast<size_t>(lane)]->activeSelf();
}

TEST(BaseArrows, RowsStandAtTheBaseArrowPlaces) {
    const struct {
        int lanes;
        // Expected centre of each row. The two rows of a double chart are 420 apart, which is five
        // lanes of 84.
        std::vector<float> xs;
    } cases[] = {{5, {640}}, {10, {430, 850}}};
    for (const auto& c : cases) {
        NoteFieldStage s;
        s.Build();
        LoadChart(s, c.lanes);
        const auto& rows = s.baseArrows->BaseArrowObj();
        ASSERT_EQ(rows.size(), c.xs.size());
        for (size_t r = 0; r < rows.size(); ++r) {
            const engine::GameObject& o = rows[r]->gameObject();
            EXPECT_EQ(o.name(), "BaseArrow" + std::to_string(r));
            EXPECT_TRUE(o.activeSelf());
            EXPECT_FLOAT_EQ(o.transform().position().x, c.xs[r]);
            EXPECT_FLOAT_EQ(o.transform().position().y, 604);
            // Its five base arrows stand over the lanes of the note field.
            EXPECT_FLOAT_EQ(rows[r]->objBase->GetChild(0)->transform().position().x, c.xs[r] - 169);
        }
    }
}

TEST(BaseArrows, OneRowIsLitFromBothPanels) {
    NoteFieldStage s;
    s.Build();
    LoadChart(s, 5);
    // Ten callbacks are there even for a single row, because pads 5 to 9 light the same five
    // images as pads 0 to 4.
    ASSERT_EQ(s.pads.callbacks.size(), 10u);
    for (int k = 0; k < 5; ++k) {
        EXPECT_FALSE(KeyOn(s, 0, k));
        s.pads.callbacks[k](true);
        EXPECT_TRUE(KeyOn(s, 0, k)) << k;
        s.pads.callbacks[k](false);
        EXPECT_FALSE(KeyOn(s, 0, k)) << k;
        s.pads.callbacks[k + 5](true);
        EXPECT_TRUE(KeyOn(s, 0, k)) << k + 5;
        s.pads.callbacks[k + 5](false);
    }
}

TEST(BaseArrows, TwoRowsTakeOnePadEach) {
    NoteFieldStage s;
    s.Build();
    LoadChart(s, 10);
    ASSERT_EQ(s.pads.callbacks.size(), 10u);
    for (int pad = 0; pad < 10; ++pad) {
        s.pads.callbacks[pad](true);
        // All ten images are checked for each pad, so a pad that lights a second one is noticed
        // too. Pad 7 may light only row 1, lane 2, as 5 * 1 + 2 = 7.
        for (int r = 0; r < 2; ++r)
            for (int j = 0; j < 5; ++j) EXPECT_EQ(KeyOn(s, r, j), 5 * r + j == pad) << "pad " << pad;
        s.pads.callbacks[pad](false);
    }
}

TEST(BaseArrows, HiddenBaseArrowsOptionHidesTheGraphicsButNotThePressedImages) {
    NoteFieldStage s;
    // The option is set ahead of Build and Load, so the rows are made with it already on.
    s.services.setting.Function.On(Data::PlaySetting::kFunctionHideBaseArrows);
    s.Build();
    LoadChart(s, 5);
    const NewKVBaseScript* row = s.baseArrows->mBaseArrowObjs.at(0);
    EXPECT_FALSE(row->objBase->activeSelf());
    EXPECT_FALSE(row->objBaseEff->activeSelf());
    s.pads.callbacks[2](true);
    EXPECT_TRUE(KeyOn(s, 0, 2));
}

TEST(BaseArrows, ExplosionTriggersRestartSuccAndOutlivedTriggersDoNothing) {
    NoteFieldStage s;
    s.Build();
    LoadChart(s, 10);
    // Triggers are indexed by row, then lane. The list is a copy, so it can still be called after
    // the rows have been rebuilt.
    auto triggers = s.baseArrows->ExplosionTriggers();
    ASSERT_EQ(triggers.size(), 2u);
    ASSERT_EQ(triggers[1].size(), 5u);
    ASSERT_TRUE(triggers[1][3]);
    triggers[1][3]();
    const auto* animator = s.baseArrows->mBaseArrowObjs[1]->ExplosionObjs[3]->GetComponent<engine::Animator>();
    EXPECT_EQ(animator->CurrentState(), "succ");
    // The trigger changes the animator's state at once; the frame lets the animation play before
    // its effect on the image is checked.
    s.play.Frame();
    EXPECT_TRUE(s.baseArrows->mBaseArrowObjs[1]->ExplosionObjs[3]->Find("Image")->activeSelf());
    EXPECT_NE(s.baseArrows->mBaseArrowObjs[0]->ExplosionObjs[3]->GetComponent<engine::Animator>()->CurrentState(),
              "succ");

    // Rows built again: the old triggers and pad callbacks reach nothing.
    auto oldPad = s.pads.callbacks[7];
    // Builds the rows a second time, and the frame after it clears the old ones away. The kept
    // trigger and pad callback then run without their rows: they have to return quietly, and the
    // count must be two rows, not four.
    s.baseArrows->CreateObjsFunc();
    s.play.Frame();
    triggers[1][3]();
    oldPad(true);
    EXPECT_EQ(s.baseArrows->mBaseArrowObjs.size(), 2u);
}

TEST(BaseArrows, RegisterWithTheStageManagerAndLeaveWhenDestroyed) {
    NoteFieldStage s;
    s.Build();
    // Both registrations are made by Build alone; no chart has been loaded here.
    EXPECT_EQ(s.links.creators.size(), 1u);
    EXPECT_EQ(s.links.linkers.size(), 1u);
    s.play.world.Destroy(&s.baseArrows->gameObject());
    // Destruction is completed during the frame, so the lists and the instance are checked only
    // after it.
    s.play.Frame();
    EXPECT_TRUE(s.links.creators.empty());
    EXPECT_TRUE(s.links.linkers.empty());
    EXPECT_EQ(BaseArrows::Ins(), nullptr);
}

}  // namespace
}  // namespace stage::test
