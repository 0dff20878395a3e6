// Touches through the pad camera to pad states and lane bitmaps, on the real pad layouts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart/debug.h"
#include "engine/scene/box_collider.h"
#include "engine/scene/layers.h"
#include "tests/stage/input/pad_world.h"

namespace stage::test {
namespace {

using namespace ZEBMobileStepDLL;
using engine::InputEventType;

// Bit n stands for lane n. A pad that went down in the current step shows in press and not yet in
// hold, as the double-chart case below checks.
struct Bits {
    int32_t hold = 0, press = 0;
};
// The argument order matters: the two-argument getInputBits fills hold first and press second, and
// both are plain int32_t, so a swap would compile.
Bits ReadBits(const NewKVKeyInputScript& pads) {
    Bits b;
    pads.getInputBits(b.hold, b.press);
    return b;
}

TEST(TouchPads, AFingerHeldOnAButtonPressesOnceThenHolds) {
    PadWorld w(1);
    std::vector<bool> told;
    // The callback logs each change of pad 2, so comparing the whole vector checks how often it
    // was called as well as with what.
    w.pads->SetBaseArrowEffectObjs(2, [&](bool down) { told.push_back(down); });
    w.Down(1, w.PadPoint(2));
    w.Step();
    EXPECT_EQ(w.State(2), INPUT_STATE_PRESS);
    // PRESS lasts a single step; the five further steps with the finger still down must read HOLD
    // and add nothing to told.
    for (int i = 0; i < 5; ++i) {
        w.Step();
        EXPECT_EQ(w.State(2), INPUT_STATE_HOLD);
    }
    EXPECT_EQ(told, std::vector<bool>{true});
    w.Up(1, w.PadPoint(2));
    w.Step();
    EXPECT_EQ(w.State(2), INPUT_STATE_RELEASE);
    w.Steps(3);
    EXPECT_EQ(w.State(2), INPUT_STATE_RELEASE) << "a release stays until the pad goes down again";
    EXPECT_EQ(told, (std::vector<bool>{true, false}));
}

// One Move event has to give both changes. The three steps beforehand bring pad 0 to HOLD, so its
// RELEASE can come only from the slide.
TEST(TouchPads, SlidingOntoTheNextButtonReleasesAndPressesInOneStep) {
    PadWorld w(1);
    w.Down(1, w.PadPoint(0));
    w.Steps(3);
    w.Move(1, w.PadPoint(2));
    w.Step();
    EXPECT_EQ(w.State(0), INPUT_STATE_RELEASE);
    EXPECT_EQ(w.State(2), INPUT_STATE_PRESS);
}

TEST(TouchPads, ReleasesGoOutBeforePressesSoASharedPadStaysDown) {
    // A second button on pad 2 beside the layout's own: a finger sliding from one to the other keeps
    // the pad held only when the first button's release is handled before the second one's press.
    PadWorld w(1);
    // The extra button hangs under the same LeftPanel as the layout's pad 2, 200 units up, and
    // feeds the same pad number through KeyNumList.
    auto* extra = w.world.CreateObject("Pad2b", w.layout->Find("LeftPanel"));
    extra->set_layer(engine::Layers::NameToLayer("Touch1"));
    extra->transform().set_localPosition({0, 200, 0});
    extra->AddComponent<engine::BoxCollider>()->size = {120, 120, 0};
    extra->AddComponent<NewTouchButton>()->KeyNumList = {2};
    w.Step();
    // The finger's target is the new button's world position mapped through the pad camera, so it
    // stays right if the layout moves.
    const engine::Vec3 s = w.camera->WorldToScreen(extra->transform().position());
    w.Down(1, w.PadPoint(2));
    w.Steps(3);
    w.Move(1, {s.x, s.y});
    // The first pass is the step that handles the slide; the other two show that the pad does not
    // drop afterwards.
    for (int i = 0; i < 3; ++i) {
        w.Step();
        EXPECT_EQ(w.State(2), INPUT_STATE_HOLD);
    }
}

TEST(TouchPads, TwoFingersOnOneButtonGoDownOnceAndUpWhenBothLeave) {
    PadWorld w(1);
    std::vector<bool> told;
    w.pads->SetBaseArrowEffectObjs(3, [&](bool down) { told.push_back(down); });
    const engine::Vec2 p = w.PadPoint(3);
    w.Down(1, p);
    w.Step();
    // Ten pixels off in both directions is still on the same button, so this finger adds a second
    // touch without a second press.
    w.Down(2, {p.x + 10, p.y + 10});
    w.Steps(2);
    // The finger that caused the press leaves first, and the pad must live on through the other
    // one.
    w.Up(1, p);
    w.Steps(2);
    EXPECT_EQ(w.State(3), INPUT_STATE_HOLD);
    EXPECT_EQ(told, std::vector<bool>{true});
    w.Up(2, p);
    w.Step();
    EXPECT_EQ(w.State(3), INPUT_STATE_RELEASE);
    EXPECT_EQ(told, (std::vector<bool>{true, false}));
}

TEST(TouchPads, LaneBitmapsFollowTheChartTypeAndOrientation) {
    // Landscape single: both panels play lanes 0-4, so pad 2 held and pad 7 pressed is lane 2 in both.
    {
        PadWorld w(1);
        w.Down(1, w.PadPoint(2));
        // Two steps turn pad 2 from PRESS to HOLD before pad 7 goes down. Pad 7 folds to lane 7 -
        // 5 = 2, so the same bit ends up in both masks.
        w.Steps(2);
        w.Down(2, w.PadPoint(7));
        w.Step();
        const Bits b = ReadBits(*w.pads);
        EXPECT_EQ(b.hold, 1 << 2);
        EXPECT_EQ(b.press, 1 << 2);
        // Starting from -1 proves that the call writes press.
        int32_t press = -1;
        EXPECT_EQ(w.pads->getInputBits(press), 1 << 2);
        EXPECT_EQ(press, 1 << 2);
        EXPECT_TRUE(w.pads->IsButtonPress(2));
        EXPECT_FALSE(w.pads->IsButtonPress(3));
    }
    // A double chart in landscape: pad 7 is lane 7.
    {
        PadWorld w(2, [](PadServices& s) { s.song.Type = 1; });
        w.Down(1, w.PadPoint(7));
        w.Step();
        const Bits b = ReadBits(*w.pads);
        EXPECT_EQ(b.press, 1 << 7);
        EXPECT_EQ(b.hold, 0);
        EXPECT_TRUE(w.pads->IsButtonPress(7));
        // In a double chart pad 7 is not folded onto lane 2, unlike the single chart above.
        EXPECT_FALSE(w.pads->IsButtonPress(2));
    }
    // Portrait: five pads, and pad 7 does not exist.
    {
        PadWorld w(3);
        EXPECT_EQ(w.pads->PadCount(), 5);
        bool called = false;
        // Pads 7 and -1 are outside 0-4; registering for them must be accepted and must not attach
        // the callback to some other pad.
        w.pads->SetBaseArrowEffectObjs(7, [&](bool) { called = true; });
        w.pads->SetBaseArrowEffectObjs(-1, [&](bool) { called = true; });
        w.Down(1, w.PadPoint(4));
        w.Step();
        EXPECT_EQ(ReadBits(*w.pads).press, 1 << 4);
        EXPECT_FALSE(w.pads->IsButtonPress(7));
        EXPECT_FALSE(called);
    }
}

TEST(TouchPads, AMouseClickActsAsOneTouch) {
    // The two passes take different roads to the pads: one queues the event in the world, the
    // other feeds it straight into the stepped input.
    for (const bool throughAdapter : {true, false}) {
        SCOPED_TRACE(throughAdapter ? "mouse as touch" : "raw mouse buttons");
        PadWorld w(1);
        std::vector<bool> told;
        w.pads->SetBaseArrowEffectObjs(1, [&](bool down) { told.push_back(down); });
        engine::InputEvent e;
        e.button = 1;
        e.position = w.PadPoint(1);
        auto send = [&](InputEventType type) {
            e.type = type;
            // Half a millisecond past the current fixed time puts the event in the next step, not
            // in the one already run.
            e.time = w.clocks.fixed_time + 0.0005;
            if (throughAdapter) {
                w.Queue(e);
            } else {
                w.stepped.Feed(e);
            }
        };
        send(InputEventType::kMouseDown);
        w.Step();
        EXPECT_EQ(w.State(1), INPUT_STATE_PRESS);
        w.Steps(3);
        EXPECT_EQ(w.State(1), INPUT_STATE_HOLD);
        send(InputEventType::kMouseUp);
        w.Steps(2);
        EXPECT_EQ(w.State(1), INPUT_STATE_RELEASE);
        EXPECT_EQ(told, (std::vector<bool>{true, false}));
    }
}

TEST(TouchPads, ATouchOnTheLeftHalfNeverPressesTheRightPanel) {
    // The right panel pulled in and doubled in size reaches far over the middle of the screen.
    PadWorld w(1, [](PadServices& s) {
        s.setting.set_RBtnX(174);
        s.setting.set_BtnSize(2);
    });
    const engine::Vec2 p = w.PadPoint(5);
    // Without this guard the NONE below could pass merely because the setup had put pad 5 on the
    // right half.
    ASSERT_LT(p.x, 1920 / 2.0f) << "the right panel's pad 5 lies on the left half";
    w.Down(1, p);
    w.Step();
    EXPECT_EQ(w.State(5), INPUT_STATE_NONE);
    // The right half still reaches it.
    w.Up(1, p);
    w.Step();
    // Pad 8 belongs to the same enlarged panel but lies beyond x = 960, so the limit is about
    // where the touch is and not about the panel.
    const engine::Vec2 q = w.PadPoint(8);
    ASSERT_GT(q.x, 1920 / 2.0f);
    w.Down(2, q);
    w.Step();
    EXPECT_EQ(w.State(8), INPUT_STATE_PRESS);
}

TEST(TouchPads, APointTheCameraCannotMapIsIgnored) {
    PadWorld w(1);
    std::vector<std::string> log;
    // The sink is shared by the whole process and this one captures a local vector, so the old
    // sink has to go back before the test ends.
    auto old = Utility::Debug::SetSink([&](std::string_view line, bool) { log.emplace_back(line); });
    // A screen of zero size leaves the camera nothing to divide by, and the mapped point comes out
    // as NaN.
    w.world.set_screen_size({0, 0});
    EXPECT_FALSE(w.touches->Raycast({10, 10}));
    Utility::Debug::SetSink(old);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0], "!!! ProcessTouches IsNaN = 10, 10 : NaN, NaN");
}

TEST(TouchPads, AButtonNamingAPadOutsideTheLayoutIsReportedAndHarmless) {
    PadWorld w(3);
    std::vector<std::string> errors;
    auto old = Utility::Debug::SetSink([&](std::string_view line, bool isError) {
        if (isError) errors.emplace_back(line);
    });
    auto* stray = w.world.CreateObject("Stray", w.layout);
    stray->set_layer(engine::Layers::NameToLayer("Touch1"));
    stray->transform().set_localPosition({0, 400, 0});
    stray->AddComponent<engine::BoxCollider>()->size = {100, 100, 0};
    stray->AddComponent<NewTouchButton>()->KeyNumList = {7};
    // The bad pad number is reported within this step, once, before any finger touches the button.
    w.Step();
    Utility::Debug::SetSink(old);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("'Stray' names pad 7, but the layout has 5 pads"), std::string::npos) << errors[0];
    const engine::Vec3 s = w.camera->WorldToScreen(stray->transform().position());
    w.Down(1, {s.x, s.y});
    w.Steps(2);
    // Hold and press are joined so that one check covers both: the touch on the stray button must
    // set no lane at all.
    EXPECT_EQ(ReadBits(*w.pads).hold | ReadBits(*w.pads).press, 0);
}

TEST(TouchPads, KeyEffectsShowWhilePressed) {
    PadWorld w(1);
    // The effect object is looked up by its path in the layout, so renaming LeftPanel, Pad3 or
    // KeyEffect breaks this test.
    engine::GameObject* effect = w.layout->Find("LeftPanel/Pad3/KeyEffect");
    ASSERT_NE(effect, nullptr);
    EXPECT_FALSE(effect->activeSelf());
    w.Down(1, w.PadPoint(3));
    w.Step();
    EXPECT_TRUE(effect->activeSelf());
    w.Up(1, w.PadPoint(3));
    w.Step();
    EXPECT_FALSE(effect->activeSelf());
}

}  // namespace
}  // namespace stage::test
