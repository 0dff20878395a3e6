// Plays the loaded chart on the keyboard in game time, for runs under virtual time: the key plan's
// presses and releases (key_plan.h: the music's time of each note plus `offsetMs`) go out as key events
// through `sink`, each stamped with the game time at which the music reaches its chart time, so the
// first fixed step whose music time is at or past it sees the key change. The steps' music clock must
// follow the fixed steps (a headless or virtual audio output). Each fixed step also records how far
// from its planned chart time every press was seen.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/input/input_event.h"
#include "engine/scene/component.h"
#include "engine/scene/field.h"
#include "stage/input/key_plan.h"

namespace stage {

class ScriptedKeyPlayer final : public engine::Component {
public:
    using Sink = std::function<void(const engine::InputEvent&)>;

    // Where the key events go (the app: the host's input queue). Nothing is played without one.
    Sink sink;
    // The music's position in ms in this fixed step; unset: the sound manager's music time.
    std::function<double()> musicMs;
    // Presses land at the music's time of the note + offsetMs (negative: early).
    float offsetMs = 0;
    // How long a tap's key stays down, and how long a hold is kept past its tail.
    float tapHoldMs = 40;
    float tailHoldMs = 20;

    static void DescribeFields(engine::FieldList<ScriptedKeyPlayer>& f);

    // After the pads (-200) and the chart driver (-100): this step's press states and chart time are
    // set, and what it sends reaches the next step's input.
    int ExecutionOrder() const override { return -50; }
    void FixedUpdate() override;
    // Lifts every key it holds.
    void OnDestroy() override;

    bool started() const { return started_; }
    int plannedPresses() const { return plannedPresses_; }
    // Key changes sent so far.
    int sent() const { return static_cast<int>(next_); }
    // The chart time of the step that saw each press minus its planned chart time, in ms (late
    // positive), and its magnitude for the taps alone.
    const std::vector<double>& signedDeviations() const { return signedDeviations_; }
    const std::vector<double>& tapDeviations() const { return tapDeviations_; }

private:
    double MusicMs() const;
    void NotePresses(double judgedMs);
    void Send(const KeyPlan::Action& a, double stamp);

    std::vector<KeyPlan::Action> plan_;
    size_t next_ = 0;  // the first action not sent
    bool started_ = false;
    bool hasLast_ = false;
    double lastMusicMs_ = 0;
    int plannedPresses_ = 0;
    std::vector<int> heldKeys_;
    std::vector<std::deque<const KeyPlan::Action*>> expected_;  // per pad: presses not yet seen
    std::vector<double> signedDeviations_, tapDeviations_;
};

}  // namespace stage
