// The ring's motion: drags follow at once, a release flies on and snaps to a whole card, taps and keys
// turn to a card, and the smoothing comes to rest exactly on the target.
#include "app/select/ring_motion.h"

#include <gtest/gtest.h>

#include <cmath>

namespace app::select::test {
namespace {

constexpr float kFrame = 1.0f / 60;

// Steps until rest; the number of frames taken, or -1 when it never settles.
int RunToRest(RingMotion& m, int maxFrames = 600) {
    for (int i = 1; i <= maxFrames; ++i) {
        if (m.Step(kFrame)) return i;
    }
    return -1;
}

bool IsWholeCard(float degrees) { return std::fabs(std::remainder(degrees, 15.0f)) < 1e-3f; }

TEST(RingMotionTest, DragFollowsAtOnce) {
    RingMotion m;
    m.SetScreenWidth(800);  // 0.1 degree per pixel
    m.DragStart();
    m.Drag(50);
    EXPECT_EQ(m.GetState(), RingMotion::State::Dragging);
    EXPECT_FLOAT_EQ(m.Angle(), -5);
    m.Drag(-150);
    EXPECT_FLOAT_EQ(m.Angle(), 10);
    EXPECT_FALSE(m.Step(kFrame));  // a held drag does not smooth nor come to rest
    EXPECT_FLOAT_EQ(m.Angle(), 10);
}

TEST(RingMotionTest, GrabbingASnappingRingHoldsIt) {
    RingMotion m;
    m.TurnTo(90);
    for (int i = 0; i < 5; ++i) m.Step(kFrame);
    const float held = m.Angle();
    m.DragStart();
    EXPECT_EQ(m.GetState(), RingMotion::State::Dragging);
    for (int i = 0; i < 60; ++i) EXPECT_FALSE(m.Step(kFrame));  // no rest (and no song event) under the finger
    EXPECT_FLOAT_EQ(m.Angle(), held);
    m.DragEnd(0);
    EXPECT_GT(RunToRest(m), 0);
    EXPECT_FLOAT_EQ(m.Angle(), m.Snap(held));
}

struct SnapCase {
    std::vector<float> drags;  // pixels per step while held
    float release;             // pixels of the last step
    float target;              // where it comes to rest
};

TEST(RingMotionTest, ReleaseSnapsToTheNearestWholeCard) {
    // 1 degree per pixel makes the angles easy to read: the release flies on by five times its step.
    const std::vector<SnapCase> cases = {
        {{-7}, 0, 0},            // 7° → nearest card 0
        {{-8}, 0, 15},           // 8° → 15
        {{-22.4f}, 0, 15},
        {{-22.6f}, 0, 30},
        {{7}, 0, 0},             // −7° → 0
        {{8}, 0, -15},           // −8° → −15: nearest for negative angles too
        {{22.6f}, 0, -30},
        {{-3}, -3, 15},          // 3 + 15 = 18° → 15
        {{-3}, -30, 150},        // a fling: 3 + 150 = 153 → 150
        {{30}, 30, -180},        // −30 − 150 = −180
        {{-1, -2, -3, -4}, -1.4f, 15},  // 10 + 7 = 17 → 15
        {{}, 0, 0},              // a tap-like drag with no movement stays put
        {{-1000}, -1000, 6000},  // many turns: still a whole card
    };
    for (const SnapCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "release " << c.release << " target " << c.target);
        RingMotion m;
        m.SetScreenWidth(80);
        m.DragStart();
        for (float dx : c.drags) m.Drag(dx);
        m.DragEnd(c.release);
        EXPECT_EQ(m.GetState(), RingMotion::State::Snapping);
        EXPECT_FLOAT_EQ(m.Target(), c.target);
        EXPECT_GT(RunToRest(m), 0);
        EXPECT_TRUE(IsWholeCard(m.Angle()));
        EXPECT_NEAR(std::remainder(m.Angle() - c.target, 360.0f), 0, 1e-3);
        EXPECT_FALSE(m.IsMoving());
    }
}

TEST(RingMotionTest, KeysTurnOneCardFromTheTarget) {
    RingMotion m;
    m.TurnByCards(1);
    m.TurnByCards(1);  // a second press before rest goes one card further
    EXPECT_FLOAT_EQ(m.Target(), 30);
    ASSERT_GT(RunToRest(m), 0);
    EXPECT_FLOAT_EQ(m.Angle(), 30);
    m.TurnByCards(-3);
    ASSERT_GT(RunToRest(m), 0);
    EXPECT_FLOAT_EQ(m.Angle(), -15);
}

TEST(RingMotionTest, SmoothingSettlesWithoutOvershootAndTakesTheShortWay) {
    float velocity = 0;
    float angle = 350;
    float lowest = angle;
    for (int i = 0; i < 240; ++i) {
        angle = SmoothDampAngle(angle, 20, velocity, 0.4f, kFrame);
        lowest = std::min(lowest, angle);
        ASSERT_LE(angle, 380.0f + 1e-3f);  // forwards across 360, never backwards round the ring
    }
    EXPECT_GE(lowest, 350);
    EXPECT_NEAR(angle, 380, 0.01);
    EXPECT_LT(std::fabs(velocity), 0.2f);
}

TEST(RingMotionTest, NoTimeOrBadInputMovesNothing) {
    RingMotion m;
    m.TurnTo(45);
    EXPECT_FALSE(m.Step(0));
    EXPECT_FALSE(m.Step(-1));
    EXPECT_TRUE(m.IsMoving());
    m.TurnTo(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(m.Target(), 45);
    m.SetScreenWidth(0);
    EXPECT_FLOAT_EQ(m.ScrollSpeed(), RingMotion::kStartScrollSpeed);
    m.DragStart();
    m.Drag(std::numeric_limits<float>::infinity());
    EXPECT_TRUE(std::isfinite(m.Angle()));
}

}  // namespace
}  // namespace app::select::test
