// Plays the loaded chart in real time as a keyboard would: every tap and long note of the chart is
// planned once for its pad's bound key, and a worker thread puts the key presses and releases into
// SDL's event queue at the wall-clock instant the music is heard where the key plan puts it (the
// music's time of the note plus `offsetMs`, see key_plan.h).
// Each fixed step tells the thread where the music is (an anchor: a steady-clock instant and the chart
// time heard then), and records how far from its note every press was seen.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/field.h"
#include "stage/input/key_plan.h"
#include "stage/input/pad_key_bindings.h"

namespace ZEBMobileStepDLL {
class NewKVPlayer;
}

namespace stage {

class RealtimeKeyInjector final : public engine::Component {
public:
    using KeyAction = KeyPlan::Action;
    using Stats = KeyPlan::Stats;

    // Presses land at the music's time of the note + offsetMs (negative: early).
    float offsetMs = 0;
    // How long a tap's key stays down, and how long a hold is kept past its tail.
    float tapHoldMs = 40;
    float tailHoldMs = 20;
    // Where key changes go (any thread may call it); unset: SDL's event queue.
    std::function<bool(int key, bool down)> push;
    // How far the wall clock is past this fixed step's game time, in seconds (the loop's game-time to
    // wall mapping); only measured, to tell the loop's lateness apart from the other errors.
    std::function<double()> stepLag;
    // The music clock is advanced by the fixed steps (a headless or virtual audio output), not by a
    // device: the music position read in a step belongs to the step's game time, so the anchor's wall
    // instant is that game time on the wall (now - stepLag), not the moment the step happens to run.
    bool musicFollowsSteps = false;

    static void DescribeFields(engine::FieldList<RealtimeKeyInjector>& f);

    // The key plan (key_plan.h).
    static std::vector<KeyAction> Plan(const ZEBMobileStepDLL::NewKVPlayer& player, int padCount,
                                       const PadKeyBindings& keys, float offsetMs, float tapHoldMs,
                                       float tailHoldMs, std::vector<std::string>* warnings = nullptr) {
        return KeyPlan::Make(player, padCount, keys, offsetMs, tapHoldMs, tailHoldMs, warnings);
    }

    // After the pads (-200) and the chart driver (-100): the step's press states and chart time are set.
    int ExecutionOrder() const override { return -50; }
    void FixedUpdate() override;
    void OnDestroy() override;
    ~RealtimeKeyInjector() override { Stop(); }

    // Stops the thread and lifts every key it holds (also done at destroy).
    void Stop();

    bool started() const { return started_; }
    // The press thread got a real-time scheduling priority.
    bool realtimePriority() const { return realtimePriority_; }
    int plannedPresses() const { return plannedPresses_; }
    // |chart time of the step that saw a tap's press - its planned chart time|, in ms.
    const std::vector<double>& tapDeviations() const { return tapDeviations_; }
    // The same for every press, signed (late positive).
    const std::vector<double>& signedDeviations() const { return signedDeviations_; }
    // Wall time from an action's planned instant to its push, in ms (valid after Stop).
    const std::vector<double>& pushLateness() const { return pushLate_; }
    // Per step: how far the music moved minus how far the wall clock moved since the last step, in ms.
    const std::vector<double>& anchorJitter() const { return anchorJitter_; }
    // Per step: the loop's lateness (wall clock past the step's game time), in ms.
    const std::vector<double>& stepLags() const { return stepLags_; }
    static Stats Summarize(std::vector<double> values) { return KeyPlan::Summarize(std::move(values)); }

private:
    struct Anchor {
        int64_t wallNs = 0;
        double chartMs = 0;
        bool valid = false;
    };

    void StartThread();
    void Run();
    void NotePresses(double judgedMs);

    std::vector<KeyAction> plan_;
    bool started_ = false;
    bool realtimePriority_ = false;
    int plannedPresses_ = 0;

    std::mutex mutex_;
    std::condition_variable wake_;
    Anchor anchor_;        // guarded by mutex_
    bool stop_ = false;    // guarded by mutex_
    std::atomic<bool> stopping_{false};  // read by the spin
    std::thread thread_;
    std::vector<double> pushLate_;  // the thread's until it is joined
    std::vector<int> heldKeys_;     // the thread's until it is joined

    // Main thread only.
    std::vector<std::deque<const KeyAction*>> expected_;  // per pad: presses not yet seen
    std::vector<double> tapDeviations_, signedDeviations_, anchorJitter_, stepLags_;
    bool hasLast_ = false;
    int64_t lastWallNs_ = 0;
    double lastChartMs_ = 0;
};

}  // namespace stage
