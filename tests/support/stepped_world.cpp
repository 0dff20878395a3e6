// The loop client of SteppedWorld: what the host's fixed step and frame do, less the drawing.
#include "tests/support/stepped_world.h"

#include <thread>

namespace test {

SteppedWorld::SteppedWorld(WorldOptions options)
    : loop_({.target_fps = options.fps, .fixed_hz = options.fixed_hz, .virtual_time = true}, nullptr),
      world_(loop_.clocks(), &registry_) {
    for (auto add : options.components) add(registry_);
    // The world gets pointers to the samplers' states, so each later Sample shows through them
    // without setting the inputs again.
    world_.set_inputs(&fixed_sampler_.state(), &frame_sampler_.state());
    world_.set_service<engine::FrameLoop>(&loop_);
}

// Objects go while the registry and the loop they read still live.
SteppedWorld::~SteppedWorld() { world_.DestroyAll(); }

void SteppedWorld::Frame() { loop_.RunIteration(*this); }

void SteppedWorld::Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
}

void SteppedWorld::Advance(double seconds) {
    // The 1e-9 slack absorbs rounding: at 60 fps, 0.1 s is six frames, and a sixth ending a hair
    // short would otherwise bring a seventh.
    const double target = now() + seconds;
    while (now() + 1e-9 < target) Frame();
}

bool SteppedWorld::RunUntil(const std::function<bool()>& done, double maxSeconds) {
    const double end = now() + maxSeconds;
    while (!done()) {
        if (now() + 1e-9 >= end) return false;
        Frame();
    }
    return true;
}

bool SteppedWorld::WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit,
                             const std::function<void()>& between) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        // Asks once more at the limit, since another thread may have finished after the loop's
        // check.
        if (std::chrono::steady_clock::now() >= end) return done();
        Frame();
        if (between) {
            between();
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    return true;
}

void SteppedWorld::FixedSteps(int n) {
    const int fps = loop_.target_frame_rate();
    // With the frame rate equal to the step rate, each frame has one step due; from step 40, n = 5
    // runs until the counter reads 45.
    loop_.SetTargetFrameRate(loop_.settings().fixed_hz);
    const int64_t target = clocks().fixed_step + n;
    while (clocks().fixed_step < target) Frame();
    loop_.SetTargetFrameRate(fps);
}

void SteppedWorld::Background(double seconds) {
    world_.SetApplicationPaused(true);
    loop_.SetPaused(true);
    // Measured in real time because now() stands still while the loop is paused, so a wait on it
    // would never end.
    const double end = clocks().real_time + seconds;
    while (clocks().real_time + 1e-9 < end) Frame();
    loop_.SetPaused(false);
    world_.SetApplicationPaused(false);
}

void SteppedWorld::Feed(const engine::InputEvent& event) {
    // Both samplers need the event, as each is sampled against its own clock.
    fixed_sampler_.Push(event);
    frame_sampler_.Push(event);
}

void SteppedWorld::PollEvents() {
    // Runs before the swap, so input the hook queues goes out in this same poll.
    if (onPollEvents) onPollEvents();
    std::vector<engine::InputEvent> queued;
    queued.swap(queued_);
    for (const auto& e : queued) Feed(e);
}

void SteppedWorld::FixedStep(const engine::Clocks& clocks) {
    // Sampled before the world steps, so components read input up to this step's time.
    fixed_sampler_.Sample(clocks.fixed_time);
    world_.FixedStep();
    if (onFixedStep) onFixedStep(clocks);
}

void SteppedWorld::Frame(const engine::Clocks& clocks) {
    frame_sampler_.Sample(clocks.time);
    world_.Update();
    world_.EndOfFrame();
    if (onFrame) onFrame(clocks);
}

}  // namespace test
