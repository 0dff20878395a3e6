// Applying events to snapshots, with the one-sample deferral of same-sample releases.
#include "engine/input/input_sampler.h"

#include <algorithm>

namespace engine {

// Keeps pending events in a time-ordered queue and folds them into one persistent snapshot. Each
// Sample first strips what lasts a single sample (ended touches, deltas, pressed and released
// sets, text), then applies the events held back last time, then drains the queue up to its time.
// A release that would hide a press made in the same sample is held back, together with later
// events of that touch, and of that key or button. Held keys, the mouse position and the
// composition carry over between samples.
const Touch* InputState::FindTouch(int64_t id) const {
    for (const auto& t : touches)
        if (t.id == id) return &t;
    return nullptr;
}

int InputState::ActiveTouchCount() const {
    return static_cast<int>(std::count_if(touches.begin(), touches.end(), [](const Touch& t) { return t.Active(); }));
}

void InputSampler::Push(const InputEvent& event) {
    // Finds the first event stamped later than the new one: with 1, 2, 2, 3 queued, another 2 goes
    // in just before the 3, behind its equals.
    auto it = std::upper_bound(queue_.begin(), queue_.end(), event.time,
                               [](double t, const InputEvent& e) { return t < e.time; });
    queue_.insert(it, event);
}

void InputSampler::Clear() {
    queue_.clear();
    deferred_.clear();
    state_ = {};
}

bool InputSampler::ShouldDefer(const InputEvent& e) const {
    switch (e.type) {
        case InputEventType::kTouchDown:
        case InputEventType::kTouchMove:
            return deferred_touches_.count(e.touch_id) > 0;
        case InputEventType::kTouchUp:
        case InputEventType::kTouchCancel: {
            // Once one event of a touch is held back, the ones after it must wait too, or they
            // would overtake it.
            if (deferred_touches_.count(e.touch_id)) return true;
            const Touch* t = state_.FindTouch(e.touch_id);
            // Still in its began phase means the press belongs to this very sample, so ending it
            // now would leave nobody a chance to see it begin.
            return t && t->phase == TouchPhase::kBegan;
        }
        case InputEventType::kKeyDown: return deferred_keys_.count(e.key) > 0;
        // Sampling at 0.016 and 0.033, a key down at 0.010 and up at 0.012 shows as pressed in the
        // first snapshot and released in the second.
        case InputEventType::kKeyUp: return deferred_keys_.count(e.key) || state_.KeyPressed(e.key);
        case InputEventType::kMouseDown: return deferred_buttons_.count(e.button) > 0;
        case InputEventType::kMouseUp:
            return deferred_buttons_.count(e.button) || state_.buttons_pressed.count(e.button);
        default: return false;
    }
}

const InputState& InputSampler::Sample(double time) {
    last_time_ = time;
    // Ended touches stay listed for the one snapshot that reports them, so they are dropped here,
    // before new events are applied.
    std::erase_if(state_.touches, [](const Touch& t) { return !t.Active(); });
    for (auto& t : state_.touches) {
        t.phase = TouchPhase::kStationary;
        t.delta = {};
    }
    state_.keys_pressed.clear();
    state_.keys_released.clear();
    state_.buttons_pressed.clear();
    state_.buttons_released.clear();
    state_.text.clear();

    auto carried = std::move(deferred_);
    // A moved-from vector has unspecified contents, so it is emptied explicitly before it collects
    // this sample's events.
    deferred_.clear();
    deferred_touches_.clear();
    deferred_keys_.clear();
    deferred_buttons_.clear();
    // Carried events skip the ShouldDefer test and go before the queue, because they were taken
    // from it earlier.
    for (const auto& e : carried) Apply(e);

    while (!queue_.empty() && queue_.front().time <= time) {
        InputEvent e = std::move(queue_.front());
        queue_.pop_front();
        if (ShouldDefer(e)) {
            // Marking the key, button or touch id is what makes ShouldDefer catch its following
            // events in this loop.
            if (e.type == InputEventType::kKeyUp || e.type == InputEventType::kKeyDown) deferred_keys_.insert(e.key);
            else if (e.type == InputEventType::kMouseUp || e.type == InputEventType::kMouseDown)
                deferred_buttons_.insert(e.button);
            else deferred_touches_.insert(e.touch_id);
            deferred_.push_back(std::move(e));
            continue;
        }
        Apply(e);
    }
    return state_;
}

void InputSampler::Apply(const InputEvent& e) {
    auto find = [&](int64_t id) -> Touch* {
        for (auto& t : state_.touches)
            if (t.id == id) return &t;
        return nullptr;
    };
    switch (e.type) {
        case InputEventType::kTouchDown: {
            Touch* t = find(e.touch_id);
            // A down for an id already listed restarts that entry instead of adding a second, so
            // ids stay unique.
            if (!t) {
                state_.touches.push_back({});
                t = &state_.touches.back();
            }
            *t = Touch{e.touch_id, TouchPhase::kBegan, e.position, {}, e.position, e.time, e.touch_id == kMouseTouchId};
            break;
        }
        case InputEventType::kTouchMove: {
            Touch* t = find(e.touch_id);
            if (!t || !t->Active()) break;
            // Adds up across the sample: x going 10, 14, 11 leaves a delta of 1.
            t->delta = t->delta + (e.position - t->position);
            t->position = e.position;
            t->time = e.time;
            // A touch that began in this sample stays began even if it moved; ShouldDefer relies
            // on that phase to hold back the release.
            if (t->phase != TouchPhase::kBegan) t->phase = TouchPhase::kMoved;
            break;
        }
        case InputEventType::kTouchUp:
        case InputEventType::kTouchCancel: {
            Touch* t = find(e.touch_id);
            if (!t || !t->Active()) break;
            t->delta = t->delta + (e.position - t->position);
            t->position = e.position;
            t->time = e.time;
            t->phase = e.type == InputEventType::kTouchUp ? TouchPhase::kEnded : TouchPhase::kCancelled;
            break;
        }
        case InputEventType::kKeyDown:
            // insert reports false for a key already held, so repeated downs from a held key do
            // not count as new presses.
            if (state_.keys_held.insert(e.key).second) state_.keys_pressed.insert(e.key);
            break;
        case InputEventType::kKeyUp:
            if (state_.keys_held.erase(e.key)) state_.keys_released.insert(e.key);
            break;
        case InputEventType::kMouseMove:
            state_.mouse_position = e.position;
            state_.has_mouse = true;
            break;
        case InputEventType::kMouseDown:
            state_.mouse_position = e.position;
            state_.has_mouse = true;
            if (state_.buttons_held.insert(e.button).second) state_.buttons_pressed.insert(e.button);
            break;
        case InputEventType::kMouseUp:
            state_.mouse_position = e.position;
            if (state_.buttons_held.erase(e.button)) state_.buttons_released.insert(e.button);
            break;
        case InputEventType::kText:
            state_.text += e.text;
            // Committing text ends the composition it came from.
            state_.composition.clear();
            break;
        case InputEventType::kTextEditing:
            state_.composition = e.text;
            break;
    }
}

}  // namespace engine
