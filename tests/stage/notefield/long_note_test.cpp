// Long notes: the bar from head to tail, the head riding on the base arrow while its pad is held,
// and the bar left as it was once the tail has passed the judgement line.
#include <gtest/gtest.h>

#include "stage/notefield/new_kv_long_splite_script.h"
#include "tests/stage/notefield/note_field_fixture.h"

namespace stage::test {
namespace {

using ::test::MakeBlock;
using ::test::MakeChart;
using ::test::MakeDivOfCells;

// A long note in lane `lane` from line 0 to line 3 (the bar is 64 high: scale = length / 64).
struct LongNoteStage : NoteFieldStage {
    explicit LongNoteStage(int lane = 2) : lane(lane) {
        Build();
        std::vector<std::vector<uint32_t>> rows(4, std::vector<uint32_t>(5, 0));
        rows[0][static_cast<size_t>(lane)] = kHead;
        rows[1][static_cast<size_t>(lane)] = kBody;
        rows[2][static_cast<size_t>(lane)] = kBody;
        rows[3][static_cast<size_t>(lane)] = kTail;
        Load(*MakeChart({MakeBlock({MakeDivOfCells(0, 250, rows)})}));
        note = LineObject(0, 3)->GetComponentInChildren<NewKVLongSpliteScript>(true);
    }
    // Scrolls to `scroll` with the chart at `current` and runs one step.
    void At(float s, int currentLine) {
        driver.scroll = s;
        driver.current = {0, currentLine};
        Step();
    }
    float HeadY() const { return note->mArrowStartTm->position().y; }
    float BarScale() const { return note->mBarTm->localScale().y; }

    int lane;
    NewKVLongSpliteScript* note = nullptr;
};

TEST(LongNote, BarReachesFromHeadToTail) {
    LongNoteStage s;
    ASSERT_NE(s.note, nullptr);
    s.At(-100, 0);  // head at 504, tail at 204
    EXPECT_FLOAT_EQ(s.HeadY(), 504);
    EXPECT_FLOAT_EQ(s.BarScale(), 300.0f / 64);
    EXPECT_NEAR(s.note->mArrowStartTm->position().x, 471 + 2 * 84, 1e-3);
    EXPECT_FLOAT_EQ(s.HeadY() - s.note->transform().position().y, 300) << "the head stands 300 above the tail";
}

TEST(LongNote, HeldHeadStaysOnTheBaseArrowAndTheBarShrinksThenScrollsOnWhenReleased) {
    LongNoteStage s;
    s.pads.down = 1 << 2;
    s.At(100, 1);  // head at 704, tail at 404
    EXPECT_FLOAT_EQ(s.HeadY(), 604);
    EXPECT_FLOAT_EQ(s.BarScale(), 200.0f / 64);
    s.At(200, 2);  // tail at 504
    EXPECT_FLOAT_EQ(s.HeadY(), 604);
    EXPECT_FLOAT_EQ(s.BarScale(), 100.0f / 64);

    // Released: the head now scrolls on from where it was held (line 2).
    s.pads.down = 0;
    s.At(250, 2);  // line 2 at 654, tail at 554
    EXPECT_FLOAT_EQ(s.HeadY(), 654);
    EXPECT_FLOAT_EQ(s.BarScale(), 100.0f / 64);
}

TEST(LongNote, HeadNotYetAtTheBaseArrowOrAlreadyJudgedIsNotHeld) {
    const struct {
        float scroll;
        uint8_t headAttr;
        float headY;
    } cases[] = {
        {-20, 0x47, 584},  // before the judgement line: pressing early does not pull it up
        {100, 0x07, 704},  // judged (no check left): it scrolls on although the pad is down
    };
    for (const auto& c : cases) {
        LongNoteStage s;
        s.driver.Cell(0, 0, 2)->set_Attr(c.headAttr);
        s.pads.down = 1 << 2;
        s.At(c.scroll, 0);
        EXPECT_FLOAT_EQ(s.HeadY(), c.headY) << c.scroll;
    }
}

TEST(LongNote, ResetPutsAHeldHeadBackAtItsLine) {
    LongNoteStage s;
    s.pads.down = 1 << 2;
    s.At(200, 2);
    ASSERT_EQ(s.note->GetLongNoteInfo()->startPos, Position(0, 2));
    s.field->Clear();
    EXPECT_EQ(s.note->GetLongNoteInfo()->startPos, Position(0, 0));
    s.pads.down = 0;
    s.At(-100, 0);
    EXPECT_FLOAT_EQ(s.HeadY(), 504);
}

TEST(LongNote, TailPastTheJudgementLineKeepsBarAndHead) {
    LongNoteStage s;
    s.pads.down = 1 << 2;
    s.At(300, 3);  // tail at 604: still drawn, head held
    const float scale = s.BarScale();
    const engine::Vec3 head = s.note->mArrowStartTm->localPosition();
    EXPECT_FLOAT_EQ(scale, 0);
    s.At(350, 3);  // tail at 654
    EXPECT_FLOAT_EQ(s.BarScale(), scale);
    EXPECT_FLOAT_EQ(s.note->mArrowStartTm->localPosition().y, head.y);
}

TEST(LongNote, BarNudgesAndTurnsByLaneAndScroll) {
    const struct {
        int lane;
        float barY;
    } cases[] = {{0, 0.1f}, {1, -0.1f}, {2, 0}, {3, -0.1f}, {4, 0.1f}};
    for (const auto& c : cases) {
        LongNoteStage s(c.lane);
        s.At(-100, 0);
        EXPECT_FLOAT_EQ(s.note->mBarTm->localPosition().y, c.barY) << c.lane;
    }
}

TEST(LongNote, ReverseScrollPutsTheHeadAtTheMirroredHeightAndTheBarTowardsIt) {
    NoteFieldStage s;
    s.services.setting.Function.On(Data::PlaySetting::kFunctionReverse);
    s.Build();
    std::vector<std::vector<uint32_t>> rows{{0, kHead}, {0, kBody}, {0, kTail}};
    s.Load(*MakeChart({MakeBlock({MakeDivOfCells(0, 250, rows)})}));
    auto* note = s.LineObject(0, 2)->GetComponentInChildren<NewKVLongSpliteScript>(true);
    s.driver.scroll = -100;  // head at 504, tail at 304
    s.Step();
    EXPECT_TRUE(note->bIsDrop);
    EXPECT_NEAR(note->mArrowStartTm->position().y, 720 - 504, 1e-3);
    EXPECT_NEAR(note->transform().position().y, 720 - 304, 1e-3);
    // The bar's top (local +y, scaled to the length) reaches the head below the tail.
    const engine::Vec3 barEnd = note->mBarTm->TransformPoint({0, 64, 0});
    EXPECT_NEAR(barEnd.y, 720 - 504, 0.2);
}

}  // namespace
}  // namespace stage::test
