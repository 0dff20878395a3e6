// AnimationMgr: broadcasts animator triggers to the animated buttons of the screens ("IsInit" when a
// screen opens, "IsRelease" before it goes) and tells the screen when a release has played out.
#pragma once

#include <string>

#include "app/frame/base_mgr.h"
#include "engine/core/signal.h"
#include "engine/scene/component.h"

namespace app {

class AnimationMgr : public engine::Component, public BaseMgr<AnimationMgr> {
public:
    static constexpr const char* kTypeName = "AnimationMgr";
    static constexpr const char* IsInitTriggerName = "IsInit";
    static constexpr const char* IsClickTriggerName = "IsClick";
    static constexpr const char* IsReleaseTriggerName = "IsRelease";
    static constexpr double kReleaseSeconds = 0.2;

    // Subscribers set the trigger on their animator.
    engine::Signal<const std::string&> AnimationTriggerFuncHandler;
    engine::Signal<> AnimationEndFuncHandler;

    void InitTrigger() { AnimationTriggerFuncHandler.Emit(IsInitTriggerName); }
    // Broadcasts "IsRelease", lets it play for 0.2 s and raises the end event; one release at a time.
    void ReleaseTrigger();
    // Drops every subscriber of both events (the old scene's buttons at a change of scene).
    void Clear();
    bool isRelease() const { return isRelease_; }

    void Awake() override { Register(this); }
    void OnDestroy() override { Unregister(this); }

private:
    engine::Routine Release();
    bool isRelease_ = false;
};

}  // namespace app
