// Plays the loaded chart perfectly through the whole input road: for every tap a touch goes down on the
// lane's pad button at the note's time plus `offsetMs` and comes up a little later; a long note holds
// its touch from the head to the tail. The touches (or, with useKeys, the pads' bound keys) go out as
// input events through `sink` and come back in through the fixed step's input like a player's.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/vec.h"
#include "engine/input/input_event.h"
#include "engine/scene/component.h"
#include "engine/scene/field.h"

namespace stage {

class AutoPlayer final : public engine::Component {
public:
    using Sink = std::function<void(const engine::InputEvent&)>;

    // Where the events go (the app: the host's input queue). Nothing is played without one.
    Sink sink;
    // The chart time of the current fixed step in ms, as the chart driver will read it in this step.
    // Unset: the driver's time of the last step plus the step it moved by.
    std::function<double()> timeMs;
    // Presses land at note time + offsetMs (negative: early).
    float offsetMs = 0;
    // Press the pads' bound keys instead of touching their buttons.
    bool useKeys = false;
    // How long a tap's touch stays down, and how long a hold is kept past its tail.
    float tapHoldMs = 40;
    float tailHoldMs = 20;

    static void DescribeFields(engine::FieldList<AutoPlayer>& f);

    // Before the touches are read (-300), so an event sent in one step is in the next step's input.
    int ExecutionOrder() const override { return -400; }
    void FixedUpdate() override;

    // Presses sent so far.
    int pressesSent() const { return presses_; }

private:
    // More than a frame at the lowest frame rate the game runs at.
    static constexpr double kSendAheadMs = 60;

    struct Action {
        double ms = 0;      // chart time it is meant to be seen at
        bool down = false;
        int pad = 0;
        int64_t id = 0;     // touch id
        int key = 0;
        engine::Vec2 position;
        bool sentDown = false;  // for a release: its press has gone out
        double downMs = 0;      // for a release: when its press is seen
    };
    struct Hold {
        int lane = 0;
        int pad = 0;
        int64_t id = 0;
        int key = 0;
        engine::Vec2 position;
    };

    std::optional<double> CurrentMs(double stepMs, double stepSeconds);
    void Scan(double untilMs, double stepMs);
    void Press(int lane, double ms, bool isHold, double stepMs);
    void EndHold(int lane, float tailMs);
    void Send(const Action& a, double stampSeconds);
    int PadForLane(int lane) const;
    std::optional<engine::Vec2> PadScreenPoint(int pad) const;
    void Rewind(double stepSeconds);
    void Warn(const std::string& what);

    const void* chart_ = nullptr;  // the chart the cursor walks
    int block_ = 0, line_ = 0;
    std::vector<Action> pending_;
    std::vector<Hold> holds_;
    std::optional<double> lastDriverMs_, lastMs_;
    int64_t nextId_ = 1000;
    int presses_ = 0;
    std::set<std::string> warned_;
};

}  // namespace stage
