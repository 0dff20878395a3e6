// Frame-by-frame animations on the game's own clock (not slowed by the game's time scale).
//   UIEFAnimation     shows the sprites of `list` in turn on `mainTex` (its SpriteRenderer; default
//                     this object's)
//   UIEFAnimation_go  shows the children named in `list` one at a time
// Play shows the widget and frame 0 (an empty list hides it); the whole list takes `speed` seconds.
// A looping list starts over; a single run raises onClose and hides the widget after its last frame.
// Stop hides it.
#pragma once

#include <string>
#include <vector>

#include "app/widgets/frame_timer.h"
#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "engine/scene/field.h"

namespace engine {
class GameObject;
}

namespace app {

class FrameAnimationBase : public engine::Component {
public:
    std::vector<std::string> list;
    float speed = 1;
    bool isLoop = false;
    bool playOnEnable = false;
    engine::Signal<> onClose;

    void Play();
    void Stop();
    void OnEnable() override;
    void Update() override;
    const FrameTimer& timer() const { return timer_; }

protected:
    virtual void ShowFrame(int index) = 0;

private:
    FrameTimer timer_;
    bool starting_ = false;
};

class UIEFAnimation : public FrameAnimationBase {
public:
    engine::GameObject* mainTex = nullptr;

    static void DescribeFields(engine::FieldList<UIEFAnimation>& f);

protected:
    void ShowFrame(int index) override;
};

class UIEFAnimation_go : public FrameAnimationBase {
public:
    static void DescribeFields(engine::FieldList<UIEFAnimation_go>& f);

protected:
    void ShowFrame(int index) override;
};

}  // namespace app
