// The ring's turning: dragging moves it at once, a released drag flies on by five times its last
// step and snaps to the nearest whole card, a tap or a key turns it to a card; each frame the angle is
// smoothed towards the target until it comes to rest on it.
#pragma once

namespace app::select {

// Critically damped smoothing of an angle (degrees) towards `target` the short way round, with
// `velocity` carried between calls; settles without overshoot.
float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float dt);

class RingMotion {
public:
    enum class State { AtRest, Dragging, Snapping };

    static constexpr float kMoveTime = 0.4f;
    static constexpr float kRestVelocity = 0.2f;
    static constexpr float kReleaseVelocity = 10;
    static constexpr float kFlingFactor = 5;
    static constexpr float kStartScrollSpeed = 0.1f;

    explicit RingMotion(float degreesPerCard = 15) : degreesPerCard_(degreesPerCard) {}

    // Degrees per dragged pixel: 80 / screen width once the screen knows its width.
    void SetScreenWidth(float pixels);
    float ScrollSpeed() const { return scrollSpeed_; }

    void DragStart();
    // dx: horizontal screen pixels since the last step; the ring follows at once.
    void Drag(float dx);
    // dx: the last step's pixels; the target moves on by five times it and snaps to a whole card.
    void DragEnd(float dx);
    // Turns to `degrees` (a card's front angle, or the current target ± one card).
    void TurnTo(float degrees);
    // One card forward (+1) or back (−1) from the current target (keyboard Right / Left).
    void TurnByCards(int cards);

    // One frame; true on the frame the ring comes to rest after a release, a tap or a key.
    bool Step(float dt);

    State GetState() const { return state_; }
    bool IsMoving() const { return state_ != State::AtRest; }
    float Angle() const { return angle_; }
    float Target() const { return target_; }
    float Velocity() const { return velocity_; }

    // The nearest whole-card angle to `degrees` (either sign).
    float Snap(float degrees) const;

private:
    float degreesPerCard_;
    float scrollSpeed_ = kStartScrollSpeed;
    State state_ = State::AtRest;
    float angle_ = 0;
    float target_ = 0;
    float velocity_ = 0;
};

}  // namespace app::select
