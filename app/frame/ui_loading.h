// UILoading: the "Loading" scene's one object. It loads the change's target scene beside itself, runs
// the target's preparation (the login's version check, the stage's PrevLoad), tells the scene manager
// the target is ready and unloads the "Loading" scene. RegisterLoadingScene makes the scene.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/scene/component.h"
#include "engine/scene/scene_manager.h"

namespace app {

class UILoading : public engine::Component {
public:
    enum class enLoadingStep : int32_t { None = 0, SceneLoading = 1, SceneCustomFuncLoading = 2, Complate = 3 };

    // Complate runs the end callback; SceneLoading and SceneCustomFuncLoading start the loading again.
    void UpdateStep(enLoadingStep step);
    void SceneLoadComplate();
    // Progress 0…1 of the running scene load; 0 when none runs or it is done.
    float UpdateSceneLoading() const;
    enLoadingStep LoadStep() const { return mLoadStep; }

    std::function<void()> onLoadingEnd;

    void Start() override;
    void Update() override;

private:
    engine::Routine Load();
    void RunEnd();

    enLoadingStep mLoadStep = enLoadingStep::None;
    std::shared_ptr<engine::SceneOperation> mAsyncOperation;
    engine::RoutineHandle loading_;
};

// Registers the "Loading" scene (one object with a UILoading) with the world's scene manager.
void RegisterLoadingScene(engine::SceneManager& scenes);

}  // namespace app
