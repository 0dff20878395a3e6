// Ring motion.
#include "app/select/ring_motion.h"

#include <algorithm>
#include <cmath>

#include "app/select/ring_layout.h"

namespace app::select {

float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float dt) {
    if (!(dt > 0)) return current;
    target = current + DeltaAngle(current, target);
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * dt;
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    // No overshoot: past the target means at the target, at rest.
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = 0;
    }
    return out;
}

void RingMotion::SetScreenWidth(float pixels) {
    if (pixels > 0 && std::isfinite(pixels)) scrollSpeed_ = 80 / pixels;
}

void RingMotion::DragStart() {
    // Held from now: a snap that was running must not come to rest under the finger.
    state_ = State::Dragging;
    velocity_ = 0;
    target_ = angle_;
}

void RingMotion::Drag(float dx) {
    if (!std::isfinite(dx)) return;
    target_ -= dx * scrollSpeed_;
    angle_ = target_;
    velocity_ = 0;
    state_ = State::Dragging;
}

void RingMotion::DragEnd(float dx) {
    if (!std::isfinite(dx)) dx = 0;
    velocity_ = kReleaseVelocity;
    target_ = Snap(target_ - kFlingFactor * dx * scrollSpeed_);
    state_ = State::Snapping;
}

void RingMotion::TurnTo(float degrees) {
    if (!std::isfinite(degrees)) return;
    velocity_ = 0;
    target_ = degrees;
    state_ = State::Snapping;
}

void RingMotion::TurnByCards(int cards) { TurnTo(Snap(target_) + degreesPerCard_ * static_cast<float>(cards)); }

float RingMotion::Snap(float degrees) const {
    return std::floor(degrees / degreesPerCard_ + 0.5f) * degreesPerCard_;
}

bool RingMotion::Step(float dt) {
    // A frame without time moves nothing (and must not read as coming to rest).
    if (state_ != State::Snapping || !(dt > 0)) return false;
    angle_ = SmoothDampAngle(angle_, target_, velocity_, kMoveTime, dt);
    if (std::fabs(velocity_) >= kRestVelocity) return false;
    angle_ = target_;
    velocity_ = 0;
    state_ = State::AtRest;
    return true;
}

}  // namespace app::select
