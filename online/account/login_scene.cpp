// Registering the login scene and the account components.
#include "online/account/login_scene.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/layers.h"
#include "engine/scene/world.h"
#include "online/account/login.h"
#include "online/account/login_popup.h"
#include "online/account/logout_popup.h"
#include "online/account/ui_agreement_popup.h"
#include "online/account/user_info_popup.h"

namespace online {

void RegisterLoginScene(engine::SceneManager& scenes, std::shared_ptr<LoginSetup> setup) {
    scenes.Register("Login", [setup](engine::World& world, engine::Scene& scene) -> engine::Status {
        auto* object = world.Attach(world.CreateDetached("Login"), nullptr, &scene);
        object->set_layer(engine::Layers::NameToLayer("UI"));
        object->AddComponent<Login>()->setup = setup ? setup : std::make_shared<LoginSetup>();
        return {};
    });
}

engine::Routine ReturnToLogin(engine::SceneManager& scenes) {
    auto load = scenes.LoadAsync("Login", engine::LoadSceneMode::kAdditive);
    auto loaded = engine::WaitFor(load);
    co_await loaded;
    Login* login = Login::Ins();
    if (!login) {
        engine::LogError("ReturnToLogin: the login scene has no Login controller");
        co_return;
    }
    const std::shared_ptr<LoginSetup> setup = login->setup;
    engine::Routine patch = login->StartPatch();
    co_await std::move(patch);
    if (setup->setCurrentStep) setup->setCurrentStep(2);
    auto unload = scenes.UnloadAsync("SelectMusic");
    auto unloaded = engine::WaitFor(unload);
    co_await unloaded;
}

void RegisterAccountComponents(engine::ComponentRegistry& registry) {
    registry.Register<LoginPopup>("LoginPopup");
    registry.Register<UIAgreementPopup>("UIAgreementPopup");
    registry.Register<UserInfoPopUp>("UserInfoPopUp");
    registry.Register<LogoutPopup>("LogoutPopup");
}

}  // namespace online
