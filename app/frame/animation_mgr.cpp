// The release sequence of the animated buttons.
#include "app/frame/animation_mgr.h"

namespace app {

// Broadcasts the release trigger, waits for it to play and raises the end event, with isRelease_
// turning away overlapping calls; without trigger subscribers the end event follows with no wait.
void AnimationMgr::ReleaseTrigger() {
    if (isRelease_) return;
    StartRoutine(Release());
}

engine::Routine AnimationMgr::Release() {
    isRelease_ = true;
    if (!AnimationTriggerFuncHandler.empty()) {
        AnimationTriggerFuncHandler.Emit(IsReleaseTriggerName);
        co_await engine::WaitSeconds(kReleaseSeconds);
    }
    // Lowered before the event, so a handler of it can already start the next release.
    isRelease_ = false;
    AnimationEndFuncHandler.Emit();
}

void AnimationMgr::Clear() {
    AnimationTriggerFuncHandler.Clear();
    AnimationEndFuncHandler.Clear();
}

}  // namespace app
