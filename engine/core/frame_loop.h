// The main loop's timing: when fixed steps and frames are due, and what the clocks read in each.
//
// Fixed step k runs at game time exactly k / fixed_hz. A frame runs at game time t after every fixed
// step with time <= t. In real time, one iteration polls events, runs the fixed steps that are due and
// renders a frame when one is due (target_fps, no vsync), sleeping up to the next due step in between;
// game time stops while paused and never falls more than max_catch_up behind real time after a stall.
// Under virtual time every iteration is exactly one frame of 1 / target_fps, whatever the wall clock.
#pragma once

#include <cstdint>

#include "engine/core/clocks.h"
#include "engine/core/signal.h"
#include "engine/core/time_source.h"

namespace engine {

struct LoopSettings {
    int target_fps = 60;
    int fixed_hz = 1000;
    bool virtual_time = false;
    double max_catch_up = 0.25;
};

// What the loop drives: the host implements it.
class LoopClient {
public:
    virtual ~LoopClient() = default;
    virtual void PollEvents() = 0;
    virtual void FixedStep(const Clocks& clocks) = 0;
    virtual void Frame(const Clocks& clocks) = 0;
};

class FrameLoop {
public:
    // `real` is needed only for real time; the loop does not own it.
    FrameLoop(LoopSettings settings, TimeSource* real);

    // Runs one iteration; returns true when it ran a frame (always, under virtual time and unpaused).
    bool RunIteration(LoopClient& client);

    const Clocks& clocks() const { return clocks_; }
    const LoopSettings& settings() const { return settings_; }
    // Takes effect from the next frame; values below 1 are taken as 1.
    void SetTargetFrameRate(int fps);
    int target_frame_rate() const { return settings_.target_fps; }
    void SetPaused(bool paused);
    bool paused() const { return paused_; }

    // Seconds on the loop's real clock (since it started); virtual time gives virtual seconds.
    double RealNow();
    // The game time at a real instant, for stamping input events; under virtual time, the current time.
    double GameTimeAtReal(double real_seconds) const;
    double FixedTimeOf(int64_t step) const { return static_cast<double>(step) / settings_.fixed_hz; }

    // Hooks run just before each fixed step's and each frame's callbacks, for devices that follow
    // the loop's time (an audio output under virtual time, a recorder).
    Signal<const Clocks&>& before_fixed_step() { return before_fixed_step_; }
    Signal<const Clocks&>& before_frame() { return before_frame_; }

private:
    void RunFixedStepsUntil(LoopClient& client, double game_time);
    void RunFrame(LoopClient& client, double game_time, double real_time);
    double NextFrameVirtualTime() const;

    LoopSettings settings_;
    TimeSource* real_;
    Clocks clocks_;
    double real_origin_ = 0;
    double offset_ = 0;            // real - game, grows while paused and when lag is dropped
    double next_frame_time_ = 0;   // game time at which the next real-time frame is due
    double pause_started_ = 0;
    bool paused_ = false;
    // Virtual time: frame n after the last rate change is at base_time_ + n / fps.
    double virtual_base_time_ = 0;
    int64_t virtual_frames_since_base_ = 0;
    double virtual_real_ = 0;
    Signal<const Clocks&> before_fixed_step_;
    Signal<const Clocks&> before_frame_;
};

}  // namespace engine
