// Tween timing, and what each tween moves.
#include "engine/anim/tween.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/render/drawable.h"
#include "engine/render/panel.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"

namespace engine {

// Update adds the clock's delta to elapsed_, turns the time past the delay into a position from 0
// to 1 by style and direction, and hands it to SetFactor, which stores it and calls the subclass's
// Apply with the eased value. The play methods work backwards from factor_ to elapsed_.
std::string Tween::StyleName() const {
    return style == Style::kLoop ? "loop" : style == Style::kPingPong ? "pingpong" : "once";
}

Status Tween::SetStyleName(const std::string& name) {
    if (name == "once") style = Style::kOnce;
    else if (name == "loop") style = Style::kLoop;
    else if (name == "pingpong") style = Style::kPingPong;
    else return Error{"expected \"once\", \"loop\" or \"pingpong\""};
    return {};
}

void Tween::Start() {
    // An explicit play or reset before Start sets started_, so autoplay doesn't override it.
    if (play_on_start && !started_) PlayForward();
}

void Tween::PlayForward() {
    started_ = true;
    // From the start the delay comes first; from part-way it goes on from there.
    if (!forward_ || !playing_) elapsed_ = factor_ <= 0 ? 0 : delay + factor_ * duration;
    forward_ = true;
    playing_ = true;
}

void Tween::PlayReverse() {
    started_ = true;
    // With delay 1, duration 2 and factor 0.25, elapsed_ becomes 1 + 0.75 * 2 = 2.5, from which
    // Update gets p = 0.75 and factor 0.25 again, so nothing jumps.
    if (forward_ || !playing_) elapsed_ = factor_ >= 1 ? 0 : delay + (1 - factor_) * duration;
    forward_ = false;
    playing_ = true;
}

void Tween::ResetToBeginning() {
    started_ = true;
    elapsed_ = 0;
    SetFactor(forward_ ? 0.0f : 1.0f);
    playing_ = true;
}

void Tween::SetFactor(float f) {
    factor_ = std::clamp(f, 0.0f, 1.0f);
    // Easing shapes just the applied value (0.25 gives 0.15625); factor_ stays linear so that
    // elapsed_ can be recovered from it.
    const float e = ease ? factor_ * factor_ * (3 - 2 * factor_) : factor_;
    Apply(e);
}

void Tween::Update() {
    if (!playing_) return;
    elapsed_ += clocks().delta;
    const double run = elapsed_ - delay;
    if (run < 0) return;
    // Keeps a zero duration from dividing by zero.
    const double d = std::max(1e-6, static_cast<double>(duration));
    double p = run / d;
    bool finished = false;
    if (style == Style::kOnce) {
        if (p >= 1 - 1e-9) {
            p = 1;
            finished = true;
        }
    } else if (style == Style::kLoop) {
        p = std::fmod(p, 1.0);
    } else {
        p = std::fmod(p, 2.0);
        // Folds the second half back: 1.3 becomes 0.7.
        if (p > 1) p = 2 - p;
    }
    SetFactor(static_cast<float>(forward_ ? p : 1 - p));
    if (finished) {
        // Cleared before the signal, so a handler that restarts the tween isn't undone.
        playing_ = false;
        on_finished.Emit();
    }
}

void TweenPosition::Apply(float t) { transform().set_localPosition(Vec3::Lerp(from, to, t)); }
void TweenScale::Apply(float t) { transform().set_localScale(Vec3::Lerp(from, to, t)); }

void TweenAlpha::Apply(float t) {
    const float a = Lerp(from, to, t);
    if (auto* d = gameObject().GetComponent<Drawable>()) d->set_alpha(a);
    else if (auto* p = gameObject().GetComponent<Panel>()) p->alpha = a;
}

void TweenHeight::Apply(float t) {
    if (auto* s = gameObject().GetComponent<SpriteRenderer>()) {
        const Vec2 size = s->DrawSize();
        s->set_size({size.x, Lerp(from, to, t)});
    }
}

void RegisterAnimComponents(ComponentRegistry& r) {
    r.Register<Animator>("Animator");
    r.Register<TweenPosition>("TweenPosition");
    r.Register<TweenScale>("TweenScale");
    r.Register<TweenAlpha>("TweenAlpha");
    r.Register<TweenHeight>("TweenHeight");
}

}  // namespace engine
