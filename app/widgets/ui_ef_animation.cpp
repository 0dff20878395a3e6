// Frame-by-frame animations.
#include "app/widgets/ui_ef_animation.h"

#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"

namespace app {

// The base class runs a FrameTimer on real time, and the derived classes only decide in ShowFrame
// how a frame index becomes visible. Play activates the object, starts the timer and shows frame
// 0; Update then asks for a new frame only when the timer reports an advance.
void FrameAnimationBase::Play() {
    if (list.empty()) {
        timer_.Stop();
        gameObject().SetActive(false);
        return;
    }
    starting_ = true;  // SetActive below reaches OnEnable, which must not play a second time
    gameObject().SetActive(true);
    starting_ = false;
    timer_.Start(clocks().real_time, static_cast<int>(list.size()), speed, isLoop);
    ShowFrame(0);
}

void FrameAnimationBase::Stop() {
    timer_.Stop();
    gameObject().SetActive(false);
}

void FrameAnimationBase::OnEnable() {
    // A timer still running means the object was hidden and shown again in mid-play, so the
    // animation carries on instead of starting over.
    if (playOnEnable && !starting_ && !timer_.running()) Play();
}

void FrameAnimationBase::Update() {
    switch (timer_.Update(clocks().real_time)) {
        case FrameTimer::Step::kAdvanced: ShowFrame(timer_.frame()); break;
        case FrameTimer::Step::kFinished:
            // Handlers run while the object is still active; hiding it comes afterwards.
            onClose.Emit();
            gameObject().SetActive(false);
            break;
        case FrameTimer::Step::kNone: break;
    }
}

void UIEFAnimation::DescribeFields(engine::FieldList<UIEFAnimation>& f) {
    f.Add("mainTex", &UIEFAnimation::mainTex);
    f.Add("list", &UIEFAnimation::list);
    f.Add("speed", &UIEFAnimation::speed);
    f.Add("isLoop", &UIEFAnimation::isLoop);
    f.Add("playOnEnable", &UIEFAnimation::playOnEnable);
}

void UIEFAnimation::ShowFrame(int index) {
    engine::GameObject& target = mainTex ? *mainTex : gameObject();
    // The index is not checked here, so list must not shrink while a timer started with its old
    // size is running.
    if (auto* sprite = target.GetComponent<engine::SpriteRenderer>())
        sprite->set_sprite(list[static_cast<size_t>(index)]);
}

void UIEFAnimation_go::DescribeFields(engine::FieldList<UIEFAnimation_go>& f) {
    f.Add("list", &UIEFAnimation_go::list);
    f.Add("speed", &UIEFAnimation_go::speed);
    f.Add("isLoop", &UIEFAnimation_go::isLoop);
    f.Add("playOnEnable", &UIEFAnimation_go::playOnEnable);
}

void UIEFAnimation_go::ShowFrame(int index) {
    // Every listed name is switched, so showing one frame also hides the others; a name that finds
    // no object is skipped.
    for (size_t i = 0; i < list.size(); ++i)
        if (auto* child = gameObject().Find(list[i])) child->SetActive(static_cast<int>(i) == index);
}

}  // namespace app
