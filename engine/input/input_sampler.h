// Turns a stream of time-stamped events into snapshots at sampling times. Sample(t) applies every
// event stamped at or before t, so each fixed step sees exactly the input up to its own time.
// A press that begins and ends before one sample is still seen: began in that sample, ended (or
// released) in the next. Between samples, a touch that did not move is stationary.
#pragma once

#include <cstdint>
#include <deque>
#include <set>
#include <vector>

#include "engine/input/input_event.h"
#include "engine/input/input_state.h"

namespace engine {

class InputSampler {
public:
    // Events may come in any order; they are applied in time order (ties keep their arrival order).
    void Push(const InputEvent& event);
    const InputState& Sample(double time);
    const InputState& state() const { return state_; }
    double last_sample_time() const { return last_time_; }
    size_t queued() const { return queue_.size(); }
    void Clear();

private:
    void Apply(const InputEvent& e);
    bool ShouldDefer(const InputEvent& e) const;

    std::deque<InputEvent> queue_;
    std::vector<InputEvent> deferred_;
    std::set<int64_t> deferred_touches_;
    std::set<int> deferred_keys_, deferred_buttons_;
    InputState state_;
    double last_time_ = -1e300;
};

}  // namespace engine
