// The game as a stage test sees it when it watches what the stage asks for: clips found by name in
// what the test hands in (each load noted as "bundle/name"), and the scene changes and orientations
// asked for, in order. Everything else does nothing, as in NullStageServices.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "tests/support/stage/null_stage_services.h"

namespace test {

class RecordingStageServices : public NullStageServices {
public:
    engine::SharedClip LoadClip(const std::string& bundle, const std::string& name) override {
        clipLoads.push_back(bundle + "/" + name);
        const auto it = clips.find(name);
        return it == clips.end() ? nullptr : it->second;
    }
    void ChangeScene(stage::SceneStep step) override { scenes.push_back(step); }
    void SetPortraitOrientation(bool portrait) override { orientations.push_back(portrait); }

    std::map<std::string, engine::SharedClip> clips;
    std::vector<std::string> clipLoads;
    std::vector<stage::SceneStep> scenes;
    std::vector<bool> orientations;
};

}  // namespace test
