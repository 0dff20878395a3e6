// Snapshots at sampling times: which sample sees an event, touch phases, and same-sample taps.
#include "engine/input/input_sampler.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

InputEvent TouchEvent(InputEventType type, double t, int64_t id, float x = 0, float y = 0) {
    InputEvent e;
    e.type = type;
    e.time = t;
    e.touch_id = id;
    e.position = {x, y};
    return e;
}

InputEvent KeyEvent(InputEventType type, double t, int key) {
    InputEvent e;
    e.type = type;
    e.time = t;
    e.key = key;
    return e;
}

TEST(InputSampler, AnEventReachesTheFirstSampleAtOrAfterItsTime) {
    // An event exactly on a sampling time belongs to that sample: 0.001 is seen at step 1, while
    // 0.0010001 has just missed it and waits for step 2. Likewise 0.0042 is rounded up to step 5.
    const struct {
        double event_time;
        int first_step;  // steps at k / 1000 s
    } cases[] = {{0.0005, 1}, {0.001, 1}, {0.0010001, 2}, {0.0042, 5}, {0.005, 5}};
    for (const auto& c : cases) {
        InputSampler s;
        s.Push(TouchEvent(InputEventType::kTouchDown, c.event_time, 1));
        // Steps count from 1, so 0 means not seen yet; it also keeps the loop going until the
        // first sighting.
        int seen_at = 0;
        for (int k = 1; k <= 10 && !seen_at; ++k)
            if (s.Sample(k / 1000.0).FindTouch(1)) seen_at = k;
        EXPECT_EQ(seen_at, c.first_step) << c.event_time;
    }
}

TEST(InputSampler, TouchPhasesAcrossSamples) {
    InputSampler s;
    s.Push(TouchEvent(InputEventType::kTouchDown, 0.001, 7, 10, 10));
    s.Push(TouchEvent(InputEventType::kTouchMove, 0.003, 7, 15, 12));
    // Both moves fall between the samples at 0.002 and 0.004, so they merge into one kMoved with
    // the whole distance: from (10, 10) to (20, 14) is {10, 4}.
    s.Push(TouchEvent(InputEventType::kTouchMove, 0.0035, 7, 20, 14));
    s.Push(TouchEvent(InputEventType::kTouchUp, 0.006, 7, 20, 14));
    const struct {
        double t;
        TouchPhase phase;
        Vec2 delta;
    } expected[] = {
        {0.001, TouchPhase::kBegan, {0, 0}},      {0.002, TouchPhase::kStationary, {0, 0}},
        {0.004, TouchPhase::kMoved, {10, 4}},     {0.005, TouchPhase::kStationary, {0, 0}},
        {0.006, TouchPhase::kEnded, {0, 0}},
    };
    for (const auto& x : expected) {
        // The pointer is used after this statement, so it must point into a snapshot that outlives
        // the call. It is not used again once the next sample is taken.
        const Touch* t = s.Sample(x.t).FindTouch(7);
        ASSERT_NE(t, nullptr) << x.t;
        EXPECT_EQ(t->phase, x.phase) << x.t;
        EXPECT_EQ(t->delta, x.delta) << x.t;
    }
    // An ended touch is reported in one sample only and is then gone.
    EXPECT_EQ(s.Sample(0.007).FindTouch(7), nullptr);
}

TEST(InputSampler, ATapInsideOneSampleIsSeenAsBeganThenEnded) {
    InputSampler s;
    s.Push(TouchEvent(InputEventType::kTouchDown, 0.0101, 3, 5, 5));
    // Down and up both lie between the samples at 0.010 and 0.011. The up is held back for one
    // sample, because otherwise code that looks for kBegan would miss the tap.
    s.Push(TouchEvent(InputEventType::kTouchUp, 0.0104, 3, 6, 5));
    EXPECT_EQ(s.Sample(0.010).touches.size(), 0u);
    const Touch* began = s.Sample(0.011).FindTouch(3);
    ASSERT_NE(began, nullptr);
    EXPECT_EQ(began->phase, TouchPhase::kBegan);
    const Touch* ended = s.Sample(0.012).FindTouch(3);
    ASSERT_NE(ended, nullptr);
    EXPECT_EQ(ended->phase, TouchPhase::kEnded);
    EXPECT_EQ(ended->position, (Vec2{6, 5}));
    EXPECT_EQ(s.Sample(0.013).FindTouch(3), nullptr);
}

TEST(InputSampler, AKeyTappedInsideOneSampleIsPressedThenReleased) {
    InputSampler s;
    s.Push(KeyEvent(InputEventType::kKeyDown, 0.0101, kKeyEscape));
    s.Push(KeyEvent(InputEventType::kKeyUp, 0.0102, kKeyEscape));
    const InputState& a = s.Sample(0.011);
    EXPECT_TRUE(a.BackPressed());
    EXPECT_TRUE(a.KeyHeld(kKeyEscape));
    // The release was due in the sample before but is put off in the same way, so the press and
    // the release each get a sample of their own.
    const InputState& b = s.Sample(0.012);
    EXPECT_FALSE(b.BackPressed());
    EXPECT_TRUE(b.KeyReleased(kKeyEscape));
    EXPECT_FALSE(b.KeyHeld(kKeyEscape));
}

TEST(InputSampler, EventsPushedOutOfOrderAreAppliedInTimeOrderAndLateOnesInTheNextSample) {
    InputSampler s;
    s.Push(TouchEvent(InputEventType::kTouchMove, 0.003, 1, 9, 9));
    s.Push(TouchEvent(InputEventType::kTouchDown, 0.002, 1, 1, 1));
    // Neither event is due yet, so both are still waiting when the next sample sorts out their
    // order.
    s.Sample(0.001);
    const Touch* t = s.Sample(0.003).FindTouch(1);
    ASSERT_NE(t, nullptr);
    // The down at 0.002 and the move at 0.003 land in one sample: the phase stays kBegan, but the
    // position is already the one from the move.
    EXPECT_EQ(t->phase, TouchPhase::kBegan);
    EXPECT_EQ(t->position, (Vec2{9, 9}));
    // Its time lies before the sample already taken at 0.003. It is neither dropped nor applied to
    // the past, but shows up at 0.004.
    s.Push(TouchEvent(InputEventType::kTouchMove, 0.0025, 1, 4, 4));  // arrives after its step ran
    EXPECT_EQ(s.Sample(0.004).FindTouch(1)->phase, TouchPhase::kMoved);
}

}  // namespace
}  // namespace engine
