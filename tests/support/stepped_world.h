// A world driven by the engine's own frame loop in virtual time, the way the host drives it but with
// no window, renderer or SDL: each iteration polls (the test's queued input), runs the fixed steps that
// are due at fixed_hz, then one frame at fps. The clocks are always the ones the program would see.
#pragma once

#include <chrono>
#include <functional>
#include <vector>

#include "engine/core/frame_loop.h"
#include "engine/input/input_event.h"
#include "engine/input/input_sampler.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/world.h"

namespace test {

struct WorldOptions {
    int fps = 60;
    int fixed_hz = 1000;
    // Run on the world's registry before the first frame, in order.
    std::vector<void (*)(engine::ComponentRegistry&)> components;
};

class SteppedWorld final : engine::LoopClient {
public:
    explicit SteppedWorld(WorldOptions options = {});
    ~SteppedWorld() override;
    SteppedWorld(const SteppedWorld&) = delete;
    SteppedWorld& operator=(const SteppedWorld&) = delete;

    // One iteration of the loop: the input poll, every fixed step due by the next frame, the frame.
    void Frame();
    void Frames(int n);
    // Frames until `seconds` of game time have passed (a whole number of frames, the last one at or past it).
    void Advance(double seconds);
    // Frames until `done` holds (checked before the first frame and after each) or `maxSeconds` of game
    // time have passed; returns whether it holds.
    bool RunUntil(const std::function<bool()>& done, double maxSeconds);
    // Frames until `done` holds or `limit` of wall time has passed, for work that other threads do
    // (bundle opens, transfers); `between` runs after each frame and by default sleeps 1 ms.
    bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit,
                   const std::function<void()>& between = {});
    // Exactly `n` fixed steps, each followed by its frame: the program run at a frame rate of fixed_hz
    // for that long. The frame rate goes back to `fps` after.
    void FixedSteps(int n);
    // The app in the background for `seconds` of real time, as the host has it: the world is told, the
    // loop polls on, game time stands still and no step or frame runs.
    void Background(double seconds);

    // Input stamped at a game time, handed to the samplers at the next poll (as the host does with
    // events that arrive between two polls); each fixed step sees what is stamped up to its own time.
    void QueueInput(const engine::InputEvent& event) { queued_.push_back(event); }
    // Input that reaches the samplers now, so the fixed steps still to come see it.
    void Feed(const engine::InputEvent& event);

    // Called by the loop at each poll, before the queued input is handed on.
    std::function<void()> onPollEvents;
    // Called after the world's fixed step, and after the world's frame (Update and end of frame),
    // where the host draws.
    std::function<void(const engine::Clocks&)> onFixedStep;
    std::function<void(const engine::Clocks&)> onFrame;

    engine::World& world() { return world_; }
    engine::ComponentRegistry& registry() { return registry_; }
    engine::FrameLoop& loop() { return loop_; }
    const engine::Clocks& clocks() const { return loop_.clocks(); }
    double now() const { return loop_.clocks().time; }

private:
    void PollEvents() override;
    void FixedStep(const engine::Clocks& clocks) override;
    void Frame(const engine::Clocks& clocks) override;

    engine::ComponentRegistry registry_;
    engine::FrameLoop loop_;
    engine::World world_;
    engine::InputSampler fixed_sampler_, frame_sampler_;
    std::vector<engine::InputEvent> queued_;
};

}  // namespace test
