// Animator playback: time, tracks, events and transitions.
#include "engine/anim/animator.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/anim/detail/animator_controller.h"
#include "engine/core/log.h"
#include "engine/render/drawable.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace engine {

using detail::Keyframe;
using detail::Track;
using detail::TrackProperty;
using detail::TrackValue;

namespace {

// Times are sums of frame deltas; rounding must not move an event or a key to the next frame.
constexpr double kTimeEpsilon = 1e-6;

// Numeric values interpolate between the keys around t; names and flags take the last key at or before t.
TrackValue Sample(const Track& track, double t) {
    // The track must have at least one key, since front() and back() are read without a check.
    const auto& k = track.keys;
    t += kTimeEpsilon;
    if (t <= k.front().time || k.size() == 1) return k.front().value;
    if (t >= k.back().time) return k.back().value;
    // Finds the first key at or after t. With keys at 0, 1 and 2 and t at 1.25, i becomes 2, a is
    // the key at 1, b the key at 2, and f is 0.25.
    size_t i = 1;
    while (i < k.size() && k[i].time < t) ++i;
    const Keyframe& a = k[i - 1];
    const Keyframe& b = k[i];
    if (t == b.time) return b.value;
    const float f = b.time > a.time ? static_cast<float>((t - a.time) / (b.time - a.time)) : 1.0f;
    if (auto* va = std::get_if<Vec3>(&a.value)) return Vec3::Lerp(*va, std::get<Vec3>(b.value), f);
    if (auto* ca = std::get_if<Color>(&a.value)) return Color::Lerp(*ca, std::get<Color>(b.value), f);
    if (auto* fa = std::get_if<float>(&a.value)) return Lerp(*fa, std::get<float>(b.value), f);
    // Neither vector, colour nor number: the earlier key's value holds until the next key is
    // reached.
    return a.value;
}

}  // namespace

Animator::Animator() = default;
Animator::~Animator() = default;

// Parses before touching anything, so a bad description leaves the current controller playing. On
// success playback restarts in the new default state.
Status Animator::SetController(const Json& json) {
    auto c = detail::ParseController(json);
    if (!c) return c.error();
    json_ = json;
    controller_ = std::make_shared<const detail::AnimatorController>(std::move(*c));
    entered_ = false;
    Rebind();
    return {};
}

// Puts parameters back to the controller's declared defaults, dropping values set under other
// names, lowers the triggers and restarts the default state.
void Animator::Rebind() {
    if (!controller_) return;
    ints_ = controller_->ints;
    bools_ = controller_->bools;
    triggers_.clear();
    for (const auto& t : controller_->triggers) triggers_[t] = false;
    Enter(controller_->default_state, 0);
}

void Animator::Awake() {
    // A state entered earlier, for example through Play, is kept.
    if (controller_ && !entered_) Enter(controller_->default_state, 0);
}

bool Animator::Play(const std::string& state, float normalized_time) {
    if (!controller_) return false;
    std::string name = state;
    // The prefix is 11 characters long, so "Base Layer.Idle" looks up "Idle".
    if (name.rfind("Base Layer.", 0) == 0) name = name.substr(11);
    auto it = controller_->states.find(name);
    if (it == controller_->states.end()) {
        LogWarning("animator on '" + gameObject().name() + "': no state '" + state + "'");
        return false;
    }
    // Normalized time is a share of the state's length: 0.5 in a state of 2 seconds enters at 1
    // second.
    Enter(name, static_cast<float>(normalized_time * it->second.length));
    return true;
}

// Expects a state the controller has, because Apply looks it up with at(), which throws otherwise.
// The pose is applied at once when attached, without waiting for the next Update.
void Animator::Enter(const std::string& state, float time) {
    state_ = state;
    time_ = time;
    entered_ = true;
    time_ = std::max(0.0, static_cast<double>(time));
    at_start_ = true;  // events at the start time fire on the first update in the state
    if (attached()) Apply();
}

void Animator::SetInteger(const std::string& n, int v) { ints_[n] = v; }
int Animator::GetInteger(const std::string& n) const {
    // Uses find rather than [] so that asking for an unknown parameter returns 0 without creating
    // it.
    auto it = ints_.find(n);
    return it == ints_.end() ? 0 : it->second;
}
void Animator::SetBool(const std::string& n, bool v) { bools_[n] = v; }
bool Animator::GetBool(const std::string& n) const {
    auto it = bools_.find(n);
    return it != bools_.end() && it->second;
}
void Animator::SetTrigger(const std::string& n) { triggers_[n] = true; }
void Animator::ResetTrigger(const std::string& n) { triggers_[n] = false; }

bool Animator::IsInState(const std::string& name) const {
    return name == state_ || name == "Base Layer." + state_;
}

float Animator::NormalizedTime() const {
    if (!controller_) return 0;
    const auto& s = controller_->states.at(state_);
    const double t = std::max(0.0, time_) / s.length;
    // A looping state counts laps, so 2.5 is halfway through the third; other states stop at 1
    // although time_ runs on.
    return static_cast<float>(s.loop ? t : std::min(t, 1.0));
}

// Takes the first transition in list order whose conditions all hold, and at most one per call.
bool Animator::CheckTransitions() {
    for (const auto& tr : controller_->transitions) {
        if (tr.from != "Any" && tr.from != state_) continue;
        // Without this, an unconditional "Any" transition would enter its own target again on each
        // update and hold it at the start.
        if (tr.from == "Any" && tr.to == state_ && tr.conditions.empty()) continue;
        bool ok = true;
        std::vector<std::string> used_triggers;
        for (const auto& c : tr.conditions) {
            if (c.op.empty()) {
                auto it = triggers_.find(c.parameter);
                ok = it != triggers_.end() && it->second;
                // Only noted here and lowered once the whole transition is accepted, so a trigger
                // survives when another condition fails.
                used_triggers.push_back(c.parameter);
            } else if (bools_.count(c.parameter)) {
                const bool v = bools_[c.parameter];
                const bool want = c.value.is_boolean() && c.value.get<bool>();
                ok = c.op == "==" ? v == want : c.op == "!=" ? v != want : false;
            } else {
                const int v = ints_[c.parameter];
                const int want = c.value.is_number() ? c.value.get<int>() : 0;
                ok = c.op == "==" ? v == want : c.op == "!=" ? v != want : c.op == ">" ? v > want : v < want;
            }
            if (!ok) break;
        }
        if (!ok) continue;
        for (const auto& t : used_triggers) triggers_[t] = false;
        Enter(tr.to, 0);
        return true;
    }
    return false;
}

// The window leaves out its start, unless told otherwise, and includes its end. With windows 0 to
// 0.1 and 0.1 to 0.2, an event at 0.1 fires in the first only.
void Animator::FireEvents(double from, double to, bool from_inclusive) {
    const auto& s = controller_->states.at(state_);
    // A copy, because a called method may change state_; the comparison below then ends the old
    // state's events.
    const std::string state = state_;
    for (const auto& e : s.events) {
        const bool after_from = from_inclusive ? e.time >= from - kTimeEpsilon : e.time > from + kTimeEpsilon;
        if (after_from && e.time <= to + kTimeEpsilon) {
            if (!world().registry().CallMethod(gameObject(), e.method))
                LogWarning("animator on '" + gameObject().name() + "': no component has method '" + e.method + "'");
            if (state_ != state) return;  // the event switched states
        }
    }
}

void Animator::Update() {
    if (!controller_) return;
    // Transitions come first, so a state entered here already advances by this frame's delta.
    CheckTransitions();
    const auto* s = &controller_->states.at(state_);
    const double before = time_;
    // True only for the first update after Enter; later updates start where the last window ended
    // and must not repeat its events.
    const bool inclusive = std::exchange(at_start_, false);
    double after = time_ + clocks().delta;
    if (s->loop) {
        FireEvents(before, std::min(after, s->length), inclusive);
        // With length 1, time 0.9 and delta 0.3, the call above covers 0.9 to 1, then this lap
        // covers 0 to 0.2. Landing exactly on the end does not wrap yet, so the last frame is
        // shown.
        while (after > s->length + kTimeEpsilon) {  // wrap, with the events of each new lap
            after -= s->length;
            FireEvents(0, std::min(after, s->length), true);
        }
        time_ = after;
    } else {
        const double end = s->length;
        FireEvents(before, std::min(after, end), inclusive);
        time_ = after;
        if (time_ + kTimeEpsilon >= end && !s->next.empty()) {
            const double overflow = std::max(0.0, time_ - end);
            Apply();  // the state's last frame, which the next state may not touch
            Enter(s->next, 0);
            // Carries the excess over so chained states keep time: ending at 1.03 in a state of
            // length 1 starts the next at 0.03. It must follow Enter, which sets the time to 0.
            time_ = overflow;
        }
    }
    Apply();
}

void Animator::Apply() {
    if (!controller_) return;
    const auto& s = controller_->states.at(state_);
    // A state that does not loop holds its last frame, since time_ may be past the end.
    const double t = s.loop ? std::max(0.0, time_) : std::clamp(time_, 0.0, s.length);
    for (const auto& track : s.tracks) {
        // An empty target means the animator's own object; a track whose target is not found is
        // skipped.
        GameObject* target = track.target.empty() ? &gameObject() : gameObject().Find(track.target);
        if (!target) continue;
        const TrackValue v = Sample(track, t);
        // The keys must hold the type their property expects, since std::get throws on a mismatch.
        // Colour, alpha and sprite tracks do nothing when the target lacks the component.
        switch (track.property) {
            case TrackProperty::kPosition: target->transform().set_localPosition(std::get<Vec3>(v)); break;
            case TrackProperty::kRotation: target->transform().set_localEulerAngles(std::get<Vec3>(v)); break;
            case TrackProperty::kScale: target->transform().set_localScale(std::get<Vec3>(v)); break;
            case TrackProperty::kColor:
                if (auto* d = target->GetComponent<Drawable>()) d->color = std::get<Color>(v);
                break;
            case TrackProperty::kAlpha:
                if (auto* d = target->GetComponent<Drawable>()) d->set_alpha(std::get<float>(v));
                break;
            case TrackProperty::kSprite:
                if (auto* r = target->GetComponent<SpriteRenderer>()) r->set_sprite(std::get<std::string>(v));
                break;
            case TrackProperty::kActive: target->SetActive(std::get<bool>(v)); break;
        }
    }
}

}  // namespace engine
