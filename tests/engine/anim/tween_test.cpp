// Tweens: values at known times, reverse play, loops, and the finished callback.
#include <gtest/gtest.h>

#include "anim_fixture.h"
#include "engine/render/sprite_renderer.h"

namespace engine::test {
namespace {

using TweenTest = AnimFixture;

// Three tweens with different timings run side by side on one object. The scale ends at 0.5 s, the
// alpha at 1 s, and the height at 1.5 s because its delay comes before its duration.
TEST_F(TweenTest, OneShotTweensReachTheirEndAndReportItOnce) {
    GameObject* o = Make(R"({"name": "item", "components": [
        {"type": "SpriteRenderer", "size": [100, 10]},
        {"type": "TweenScale", "from": [0, 0, 1], "to": [1, 1, 1], "duration": 0.5},
        {"type": "TweenHeight", "from": 10, "to": 110, "duration": 1, "delay": 0.5},
        {"type": "TweenAlpha", "from": 1, "to": 0, "duration": 1}]})");
    ASSERT_NE(o, nullptr);
    int finished = 0;
    o->GetComponent<TweenScale>()->on_finished.Connect([&] { ++finished; });
    // The scale is at 0.25 / 0.5 = 0.5 and the alpha at 1 - 0.25 = 0.75.
    Frames(15);  // 0.25 s
    EXPECT_NEAR(o->transform().localScale().x, 0.5, 1e-4);
    EXPECT_NEAR(o->GetComponent<SpriteRenderer>()->size().y, 10, 1e-4);  // still in its delay
    EXPECT_NEAR(o->GetComponent<SpriteRenderer>()->alpha(), 0.75, 1e-4);
    Frames(45);  // 1 s
    EXPECT_EQ(o->transform().localScale(), (Vec3{1, 1, 1}));
    EXPECT_EQ(finished, 1);
    // Of the 1 s gone by, 0.5 s was delay, so the height is halfway: 10 + 100 * 0.5 = 60.
    EXPECT_NEAR(o->GetComponent<SpriteRenderer>()->size().y, 60, 1e-3);
    Frames(60);
    EXPECT_EQ(finished, 1);
    EXPECT_NEAR(o->GetComponent<SpriteRenderer>()->size().y, 110, 1e-3);
}

TEST_F(TweenTest, ReverseFromTheMiddleAndRestartFromTheBeginning) {
    GameObject* o = Make(R"({"name": "panel", "components": [
        {"type": "TweenPosition", "from": [0, 0], "to": [-450, 0], "duration": 1}]})");
    auto* t = o->GetComponent<TweenPosition>();
    Frames(30);
    EXPECT_NEAR(o->transform().localPosition().x, -225, 1e-3);
    // Reversing continues from the current value instead of jumping to an end: 0.25 s back from
    // the middle leaves a quarter of -450, which is -112.5.
    t->PlayReverse();
    Frames(15);
    EXPECT_NEAR(o->transform().localPosition().x, -112.5, 1e-3);
    // Only 0.25 s of the way back is left, so the tween must stop at its start and not run past
    // it.
    Frames(60);
    EXPECT_EQ(o->transform().localPosition().x, 0);
    EXPECT_FALSE(t->playing());
    t->PlayForward();
    Frames(60);
    EXPECT_LE(o->transform().localPosition().x, -450);
    t->ResetToBeginning();
    // No frame runs in between: the reset writes the start value to the object at once.
    EXPECT_EQ(o->transform().localPosition().x, 0);
}

TEST_F(TweenTest, LoopsAndPingPongsKeepGoing) {
    GameObject* a = Make(R"({"name": "a", "components": [
        {"type": "TweenPosition", "from": [0, 0], "to": [100, 0], "duration": 1, "style": "loop"}]})");
    GameObject* b = Make(R"({"name": "b", "components": [
        {"type": "TweenPosition", "from": [0, 0], "to": [100, 0], "duration": 1, "style": "pingpong"}]})");
    // At 1.5 s both read 50, the loop halfway through its second pass and the ping-pong halfway
    // back. Only at 1.75 s do they differ: 75 going up again against 25 coming down.
    Frames(90);  // 1.5 s
    EXPECT_NEAR(a->transform().localPosition().x, 50, 1e-3);
    EXPECT_NEAR(b->transform().localPosition().x, 50, 1e-3);
    Frames(15);  // 1.75 s
    EXPECT_NEAR(a->transform().localPosition().x, 75, 1e-3);
    EXPECT_NEAR(b->transform().localPosition().x, 25, 1e-3);
    EXPECT_TRUE(a->GetComponent<TweenPosition>()->playing());
}

}  // namespace
}  // namespace engine::test
