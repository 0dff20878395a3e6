// The login scene as the app registers it, the way back to it after a logout, and the account
// component types for templates.
#pragma once

#include <memory>

#include "engine/core/routine.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_manager.h"
#include "online/account/login_setup.h"

namespace online {

// Scene "Login": a root object "Login" (layer "UI") with the Login controller holding `setup`. The
// scene's builder starts nothing; whoever loads it runs Login::Ins()->StartPatch().
void RegisterLoginScene(engine::SceneManager& scenes, std::shared_ptr<LoginSetup> setup);

// After a logout: loads "Login" beside the current scenes, runs StartPatch to its end, sets the
// current step to the login step (2) and unloads "SelectMusic".
engine::Routine ReturnToLogin(engine::SceneManager& scenes);

// LoginPopup, UIAgreementPopup, UserInfoPopUp, LogoutPopup (Login is made by the scene, not templates).
void RegisterAccountComponents(engine::ComponentRegistry& registry);

}  // namespace online
