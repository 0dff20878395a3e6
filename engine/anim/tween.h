// Tweens: a value moved from `from` to `to` over `duration` seconds (after `delay`), once, looping or
// back and forth, forward or in reverse, with on_finished raised when a one-shot run ends.
// TweenPosition (local position), TweenScale, TweenAlpha (the Drawable on the object, else its Panel)
// and TweenHeight (the SpriteRenderer's height).
#pragma once

#include "engine/core/signal.h"
#include "engine/core/vec.h"
#include "engine/scene/component.h"
#include "engine/scene/field.h"

namespace engine {

class Tween : public Component {
public:
    enum class Style { kOnce, kLoop, kPingPong };

    float duration = 1;
    float delay = 0;
    Style style = Style::kOnce;
    bool ease = false;           // ease in and out instead of linear
    bool play_on_start = true;
    Signal<> on_finished;

    void PlayForward();
    void PlayReverse();
    // Back to the start of the current direction, applied at once, and playing again.
    void ResetToBeginning();
    bool playing() const { return playing_; }
    bool forward() const { return forward_; }
    // 0 at `from`, 1 at `to`.
    float factor() const { return factor_; }
    void SetFactor(float f);

    void Start() override;
    void Update() override;

    template <class T>
    static void DescribeFields(FieldList<T>& f) {
        f.Add("duration", &Tween::duration);
        f.Add("delay", &Tween::delay);
        f.Add("style", &Tween::StyleName, &Tween::SetStyleName);
        f.Add("ease", &Tween::ease);
        f.Add("play_on_start", &Tween::play_on_start);
        f.Method("PlayForward", &Tween::PlayForward);
        f.Method("PlayReverse", &Tween::PlayReverse);
        f.Method("ResetToBeginning", &Tween::ResetToBeginning);
    }

protected:
    virtual void Apply(float eased) = 0;

private:
    std::string StyleName() const;
    Status SetStyleName(const std::string& name);
    double elapsed_ = 0;   // seconds into the run, delay included
    float factor_ = 0;
    bool forward_ = true;
    bool playing_ = false;
    bool started_ = false;
};

class TweenPosition : public Tween {
public:
    Vec3 from, to;
    static void DescribeFields(FieldList<TweenPosition>& f) {
        Tween::DescribeFields(f);
        f.Add("from", &TweenPosition::from);
        f.Add("to", &TweenPosition::to);
    }

protected:
    void Apply(float t) override;
};

class TweenScale : public Tween {
public:
    Vec3 from{1, 1, 1}, to{1, 1, 1};
    static void DescribeFields(FieldList<TweenScale>& f) {
        Tween::DescribeFields(f);
        f.Add("from", &TweenScale::from);
        f.Add("to", &TweenScale::to);
    }

protected:
    void Apply(float t) override;
};

class TweenAlpha : public Tween {
public:
    float from = 1, to = 1;
    static void DescribeFields(FieldList<TweenAlpha>& f) {
        Tween::DescribeFields(f);
        f.Add("from", &TweenAlpha::from);
        f.Add("to", &TweenAlpha::to);
    }

protected:
    void Apply(float t) override;
};

class TweenHeight : public Tween {
public:
    float from = 0, to = 0;
    static void DescribeFields(FieldList<TweenHeight>& f) {
        Tween::DescribeFields(f);
        f.Add("from", &TweenHeight::from);
        f.Add("to", &TweenHeight::to);
    }

protected:
    void Apply(float t) override;
};

// Registers Animator and the tweens under their class names.
class ComponentRegistry;
void RegisterAnimComponents(ComponentRegistry& registry);

}  // namespace engine
