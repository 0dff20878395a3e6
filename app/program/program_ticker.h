// The per-frame work of the run that belongs to no scene: the sound manager's fades and the sign-in
// service's answers.
#pragma once

#include "engine/scene/component.h"
#include "engine/services/sign_in_service.h"
#include "stage/sound_mgr.h"

namespace app {

class ProgramTicker final : public engine::Component {
public:
    stage::SoundMgr* sound = nullptr;       // must outlive the component
    engine::SignInService* signIn = nullptr;  // likewise
    void Update() override {
        if (sound) sound->Update(static_cast<float>(clocks().delta));
        if (signIn) signIn->Step();
    }
    void OnApplicationPause(bool paused) override {
        if (sound) sound->OnApplicationPause(paused);
    }
};

}  // namespace app
