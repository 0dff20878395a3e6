// The per-frame work of the run that belongs to no scene: the sound manager's fades.
#pragma once

#include "engine/scene/component.h"
#include "stage/sound_mgr.h"

namespace app {

class ProgramTicker final : public engine::Component {
public:
    stage::SoundMgr* sound = nullptr;  // must outlive the component
    void Update() override {
        if (sound) sound->Update(static_cast<float>(clocks().delta));
    }
    void OnApplicationPause(bool paused) override {
        if (sound) sound->OnApplicationPause(paused);
    }
};

}  // namespace app
