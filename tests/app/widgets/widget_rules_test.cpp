// The rules under the game's widgets: frame timing, long press, tooltip placement, goods count, taps.
#include <gtest/gtest.h>

#include "app/widgets/button_text_colors.h"
#include "app/widgets/frame_timer.h"
#include "app/widgets/goods_count.h"
#include "app/widgets/long_press_timer.h"
#include "app/widgets/shine_sweep.h"
#include "app/widgets/tab_group.h"
#include "app/widgets/tap_gate.h"
#include "app/widgets/tooltip_placement.h"
#include "app/widgets/vector_math.h"

namespace {

// Runs a timer at 60 frames a second until it finishes or `limit` seconds pass; the finish time.
double RunUntilFinished(app::FrameTimer& t, double limit) {
    // Times are absolute and begin at 0, so the timer must have been started at 0. If it doesn't
    // finish within the limit the result is -1, which no real finish can give, so the caller's
    // comparison fails.
    for (double now = 0; now <= limit; now += 1.0 / 60) {
        if (t.Update(now) == app::FrameTimer::Step::kFinished) return now;
    }
    return -1;
}

TEST(FrameTimer, ASingleRunEndsAfterItsSpeed) {
    // The speed is the length of the whole run whatever the number of frames: ten frames at 2.0
    // take 0.2 s each and end at 2.0, not at 20.
    const struct { int frames; double speed; double end; } cases[] = {
        {4, 1.0, 1.0}, {1, 0.5, 0.5}, {10, 2.0, 2.0},
    };
    for (const auto& c : cases) {
        app::FrameTimer t;
        ASSERT_TRUE(t.Start(0, c.frames, c.speed, false));
        EXPECT_EQ(t.frame(), 0);
        // The finish shows at the first update at or after the end, so up to two frames of 1/60 s
        // are allowed.
        EXPECT_NEAR(RunUntilFinished(t, 5), c.end, 1.0 / 30) << c.frames;
        EXPECT_FALSE(t.running());
    }
}

TEST(FrameTimer, FramesAdvanceOnePerFrameTimeAndLoopsStartOver) {
    app::FrameTimer t;
    ASSERT_TRUE(t.Start(0, 4, 1.0, true));
    // Four frames in 1 s make 0.25 s each, and a boundary belongs to the next frame: 0.25 already
    // gives frame 1. At 1.0 the loop is back at frame 0, and 1.25 gives 1 again.
    const struct { double now; int frame; } steps[] = {
        {0.1, 0}, {0.25, 1}, {0.3, 1}, {0.5, 2}, {0.75, 3}, {1.0, 0}, {1.25, 1},
    };
    for (const auto& s : steps) {
        t.Update(s.now);
        EXPECT_EQ(t.frame(), s.frame) << s.now;
    }
    EXPECT_TRUE(t.running());
}

TEST(FrameTimer, AnEmptyListDoesNotRunAndStopEndsIt) {
    app::FrameTimer t;
    // With no frames Start refuses, and later updates report nothing, not even a finish.
    EXPECT_FALSE(t.Start(0, 0, 1.0, false));
    EXPECT_EQ(t.Update(10), app::FrameTimer::Step::kNone);
    ASSERT_TRUE(t.Start(0, 3, 1.0, false));
    t.Stop();
    // Time 10 is far past the end of the run, yet a stopped timer does not report it as finished.
    EXPECT_EQ(t.Update(10), app::FrameTimer::Step::kNone);
}

TEST(LongPressTimer, FiresOnlyAfterTheDelayAndOnce) {
    // A hold of exactly the delay counts as long enough.
    const struct { double release_at; bool shown; } cases[] = {{0.9, false}, {1.0, true}, {1.5, true}};
    for (const auto& c : cases) {
        app::LongPressTimer t(1.0);
        t.Press(0);
        bool shown = false;
        // Adding 0.05 again and again drifts a little, hence the small allowance in the condition
        // and the extra update at the exact release time. Once shown is true, Update is no longer
        // called, so firing once is checked separately below.
        for (double now = 0; now < c.release_at + 1e-9; now += 0.05) shown = shown || t.Update(now);
        shown = shown || t.Update(c.release_at);
        t.Cancel();
        // Long after the release: a cancelled press must not fire late, which matters for the hold
        // of 0.9.
        shown = shown || t.Update(5);
        EXPECT_EQ(shown, c.shown) << c.release_at;
    }
    app::LongPressTimer t(1.0);
    t.Press(0);
    EXPECT_TRUE(t.Update(1.2));
    // The press is still held, but it has already fired and stays quiet.
    EXPECT_FALSE(t.Update(2.5));
}

TEST(TooltipPlacement, StaysInsideTheRightAndLowerEdges) {
    const engine::Vec2 landscape{1280, 720};  // layout width 1920
    // The layout is 1920 x 1080 with its origin in the middle and y upwards; a place is the
    // popup's upper left corner. At x 900 a popup 300 wide is pulled back to 960 - 86.8 - 300 =
    // 573.2. At y -500 one 100 high is lifted to -540 + 20 + 100 = -420.
    const struct { engine::Vec2 touch; engine::Vec2 size; engine::Vec2 placed; } cases[] = {
        {{0, 0}, {300, 100}, {0, 0}},
        {{900, 0}, {300, 100}, {960 - (10 + 76.8f) - 300, 0}},
        {{0, -500}, {300, 100}, {0, -540 + 20 + 100}},
        {{950, -530}, {300, 100}, {960 - 86.8f - 300, -420}},
    };
    for (const auto& c : cases) {
        const engine::Vec2 p =
            app::TooltipPlacement::Place(c.touch, c.size, app::TooltipPlacement::LayoutFor(landscape));
        EXPECT_NEAR(p.x, c.placed.x, 0.01) << c.touch.x << "," << c.touch.y;
        EXPECT_NEAR(p.y, c.placed.y, 0.01) << c.touch.x << "," << c.touch.y;
    }
    // A portrait screen under a UI keeping 1080 units of width: 1080 x 1920.
    const engine::Vec2 portrait{720, 1280}, tall{1080, 1920};
    const engine::Vec2 centre = app::TooltipPlacement::ToLayout({360, 640}, portrait, tall);
    EXPECT_NEAR(centre.x, 0, 1e-3);
    EXPECT_NEAR(centre.y, 0, 1e-3);
    // Screen y runs downwards and layout y upwards. The scale is 1080 / 720 = 1.5, so the lower
    // right corner is (720 - 360) * 1.5 = 540 and -(1280 - 640) * 1.5 = -960.
    const engine::Vec2 corner = app::TooltipPlacement::ToLayout({720, 1280}, portrait, tall);
    EXPECT_NEAR(corner.x, 540, 1e-3);
    EXPECT_NEAR(corner.y, -960, 1e-3);
    const engine::Vec2 placed = app::TooltipPlacement::Place(corner, {200, 80}, tall);
    // The right margin follows the layout's width: 43.2 is 4% of 1080, as 76.8 is of 1920. The 10
    // and the lower margin of 20 stay the same.
    EXPECT_NEAR(placed.x, 540 - (10 + 43.2f) - 200, 0.01);
    EXPECT_NEAR(placed.y, -960 + 20 + 80, 0.01);
}

TEST(GoodsCount, CountsUpOverTheMoveTimeAndDropsAtOnce) {
    app::GoodsCount up;
    up.Reset(100);
    up.CountTo(250, 0.5);
    // 150 to gain in 0.5 s is 300 a second. The steps add up, so the times are 0.1, 0.25, 0.45 and
    // 0.5, and the last one lands exactly on the target.
    const struct { double dt; int shown; } ups[] = {{0.1, 130}, {0.15, 175}, {0.2, 235}, {0.05, 250}};
    for (const auto& s : ups) EXPECT_EQ(up.Step(s.dt), s.shown);
    EXPECT_FALSE(up.counting());

    app::GoodsCount down;
    down.Reset(250);
    down.CountTo(100, 0.5);
    // One frame, far shorter than the move time, is enough to reach a lower amount.
    EXPECT_EQ(down.Step(1.0 / 60), 100);
    EXPECT_FALSE(down.counting());
}

TEST(GoodsCount, FormatsWithThousandsSeparators) {
    const struct { int value; const char* text; } cases[] = {
        {0, "0"}, {999, "999"}, {1000, "1,000"}, {1234567, "1,234,567"},
    };
    for (const auto& c : cases) EXPECT_EQ(app::GoodsCount::Format(c.value), c.text);
}

TEST(TapGate, MovementBeyondTheLimitIsNoTap) {
    // The gate compares squared distances and allows the limit itself: 10 px gives 100 and is a
    // tap. (18, 18) is 8 px away on both axes, but 64 + 64 = 128 is too far.
    const struct { engine::Vec2 up; bool tap; } cases[] = {
        {{10, 10}, true}, {{20, 10}, true}, {{10, 20}, true}, {{18, 18}, false}, {{30, 10}, false},
    };
    for (const auto& c : cases) {
        app::TapGate g;  // limit 100: 10 pixels
        g.Down({10, 10});
        EXPECT_EQ(g.Up(c.up), c.tap) << c.up.x << "," << c.up.y;
    }
    app::TapGate g;
    EXPECT_FALSE(g.Up({0, 0}));  // never pressed
    // 1280 * 1280 / 20000, again a squared distance, so a finger may move about 9 px on this
    // width.
    EXPECT_FLOAT_EQ(app::TapGate::LimitFor(1280), 81.92f);
}

TEST(ButtonTextColors, EachStateHasItsColour) {
    app::ButtonTextColors c;
    // The other colours keep their defaults; the check is that each state picks its own field.
    c.normal = {0.2f, 0.3f, 0.4f, 1};
    using S = engine::Button::State;
    EXPECT_EQ(c.For(S::kNormal), c.normal);
    EXPECT_EQ(c.For(S::kHover), c.hover);
    EXPECT_EQ(c.For(S::kPressed), c.pressed);
    EXPECT_EQ(c.For(S::kDisabled), c.disabled);
}

TEST(TabGroup, OneTabIsPressedAndBadIndexesChangeNothing) {
    app::TabGroup g(3);
    // Select returns whether the selection changed, so the tab already selected gives false just
    // as 3 and -1 do, which lie outside the three tabs. None of these disturbs the current
    // selection.
    const struct { int select; bool changed; int selected; } steps[] = {
        {1, true, 1}, {1, false, 1}, {3, false, 1}, {-1, false, 1}, {0, true, 0},
    };
    for (const auto& s : steps) {
        EXPECT_EQ(g.Select(s.select), s.changed) << s.select;
        EXPECT_EQ(g.selected(), s.selected);
    }
    EXPECT_EQ(g.PressedStates(), (std::vector<bool>{true, false, false}));
    // Without tabs there can be no selection, and the earlier index 0 must not remain.
    g.set_count(0);
    EXPECT_EQ(g.selected(), -1);
}

TEST(ShineSweep, MovesAcrossOncePerPeriod) {
    // The move is the fraction left of elapsed time times speed: 1.5 * 1 gives 0.5, and 3.1 * 0.5
    // = 1.55 gives 0.55.
    const struct { double elapsed; float speed; float move; } cases[] = {
        {0, 1, 0}, {0.25, 1, 0.25}, {1.5, 1, 0.5}, {0.25, 2, 0.5}, {3.1, 0.5, 0.55f},
    };
    for (const auto& c : cases) EXPECT_NEAR(app::ShineSweep::Move(c.elapsed, c.speed), c.move, 1e-5) << c.elapsed;
    // The sweep starts and ends fully outside: half the width of 100 plus half the band of 20 puts
    // its centre at -60 and then at 60.
    EXPECT_FLOAT_EQ(app::ShineSweep::CentreX(0, 100, 20), -60);
    EXPECT_FLOAT_EQ(app::ShineSweep::CentreX(1, 100, 20), 60);
}

TEST(VectorMath, RotatesCounterClockwiseByDegrees) {
    // A negative angle turns clockwise: (0, 2) by -90 degrees points right, to (2, 0).
    const struct { engine::Vec2 p; float degrees; engine::Vec2 out; } cases[] = {
        {{1, 0}, 90, {0, 1}}, {{1, 0}, 180, {-1, 0}}, {{0, 2}, -90, {2, 0}}, {{1, 1}, 0, {1, 1}},
    };
    for (const auto& c : cases) {
        const engine::Vec2 r = app::VectorMath::Rotate(c.p, c.degrees);
        // The sine and cosine of a right angle in radians are not exact in floating point, so the
        // results are compared with a small tolerance.
        EXPECT_NEAR(r.x, c.out.x, 1e-5);
        EXPECT_NEAR(r.y, c.out.y, 1e-5);
    }
}

}  // namespace
