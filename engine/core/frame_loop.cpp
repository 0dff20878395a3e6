// Fixed-step and frame scheduling, in real and in virtual time.
#include "engine/core/frame_loop.h"

#include <algorithm>

namespace engine {
namespace {
// Frame times are sums of 1/fps; a fixed step exactly on a frame boundary must not slip to the next frame.
constexpr double kTimeEpsilon = 1e-9;
// Each paused iteration sleeps this many seconds, so events are still polled, up to about 200
// times a second.
constexpr double kPausedSleep = 0.005;
constexpr double kMaxSleep = 0.001;
}  // namespace

FrameLoop::FrameLoop(LoopSettings settings, TimeSource* real) : settings_(settings), real_(real) {
    // Both rates are divisors below, so 0 or a negative value becomes 1 before any division.
    settings_.target_fps = std::max(1, settings_.target_fps);
    settings_.fixed_hz = std::max(1, settings_.fixed_hz);
    clocks_.fixed_delta = 1.0 / settings_.fixed_hz;
    if (!settings_.virtual_time && real_) real_origin_ = real_->Now();
}

void FrameLoop::SetTargetFrameRate(int fps) {
    fps = std::max(1, fps);
    if (fps == settings_.target_fps) return;
    // Rebases on the latest frame's time, so a new rate changes the spacing ahead without moving
    // game time. After 30 frames at 60 fps the base becomes 31/60 - 1/60 = 0.5; at 30 fps the next
    // frame then falls at 0.5 + 1/30.
    virtual_base_time_ = NextFrameVirtualTime() - 1.0 / settings_.target_fps;
    virtual_frames_since_base_ = 0;
    settings_.target_fps = fps;
}

void FrameLoop::SetPaused(bool paused) {
    // A repeated call must not overwrite pause_started_ or add the same pause to offset_ twice.
    if (paused == paused_) return;
    paused_ = paused;
    if (settings_.virtual_time) return;
    if (paused) {
        pause_started_ = RealNow();
    } else {
        offset_ += RealNow() - pause_started_;
    }
}

double FrameLoop::RealNow() {
    if (settings_.virtual_time || !real_) return virtual_real_;
    return real_->Now() - real_origin_;
}

double FrameLoop::GameTimeAtReal(double real_seconds) const {
    if (settings_.virtual_time) return clocks_.time;
    return real_seconds - offset_;
}

double FrameLoop::NextFrameVirtualTime() const {
    return virtual_base_time_ + static_cast<double>(virtual_frames_since_base_ + 1) / settings_.target_fps;
}

bool FrameLoop::RunIteration(LoopClient& client) {
    if (settings_.virtual_time) {
        client.PollEvents();
        if (paused_) {
            // Only the real clock moves while paused; game time, fixed steps and the frame count
            // stand still.
            virtual_real_ += 1.0 / settings_.target_fps;
            clocks_.real_time = virtual_real_;
            return false;
        }
        const double t = NextFrameVirtualTime();
        ++virtual_frames_since_base_;
        virtual_real_ += t - clocks_.time;
        RunFixedStepsUntil(client, t);
        RunFrame(client, t, virtual_real_);
        return true;
    }

    const double real = RealNow();
    client.PollEvents();
    if (paused_) {
        clocks_.real_time = real;
        if (real_) real_->SleepFor(kPausedSleep);
        return false;
    }
    double game = real - offset_;
    // Lag is measured from the last fixed step. With max_catch_up at 0.25, a lag of 1.0 moves 0.75
    // into offset_ for good, so this iteration runs 0.25 s of steps, not a full second.
    const double lag = game - clocks_.fixed_time;
    if (lag > settings_.max_catch_up) {
        const double drop = lag - settings_.max_catch_up;
        offset_ += drop;
        game -= drop;
    }
    RunFixedStepsUntil(client, game);
    if (game + kTimeEpsilon >= next_frame_time_) {
        RunFrame(client, game, real);
        const double period = 1.0 / settings_.target_fps;
        next_frame_time_ += period;
        // After a long frame, the schedule restarts from now instead of rendering the missed
        // frames in a burst. At 60 fps, a frame due at 1.0 but run at 1.1 gives 1.0167, already
        // past, so the next is due at 1.1167.
        if (next_frame_time_ < game) next_frame_time_ = game + period;
        return true;
    }
    const double next_due = std::min(FixedTimeOf(clocks_.fixed_step + 1), next_frame_time_);
    // The cap keeps event polling frequent even when the next step or frame is far off.
    const double wait = std::min(kMaxSleep, next_due - game);
    if (real_ && wait > 0) real_->SleepFor(wait);
    return false;
}

void FrameLoop::RunFixedStepsUntil(LoopClient& client, double game_time) {
    // Step times come from the step count, not a running sum, so rounding doesn't build up. During
    // these steps clocks_.time still holds the previous frame's time.
    while (FixedTimeOf(clocks_.fixed_step + 1) <= game_time + kTimeEpsilon) {
        ++clocks_.fixed_step;
        clocks_.fixed_time = FixedTimeOf(clocks_.fixed_step);
        clocks_.in_fixed_step = true;
        before_fixed_step_.Emit(clocks_);
        client.FixedStep(clocks_);
        clocks_.in_fixed_step = false;
    }
}

void FrameLoop::RunFrame(LoopClient& client, double game_time, double real_time) {
    ++clocks_.frame;
    // Both deltas must be taken before their clocks are overwritten. Paused iterations keep
    // real_time current, so the first real_delta after a pause leaves out the time up to the last
    // paused iteration.
    clocks_.delta = game_time - clocks_.time;
    clocks_.time = game_time;
    clocks_.real_delta = real_time - clocks_.real_time;
    clocks_.real_time = real_time;
    before_frame_.Emit(clocks_);
    client.Frame(clocks_);
}

}  // namespace engine
