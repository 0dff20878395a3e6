// The login scene's setup over the client's parts: templates from the common bundles, the patch with
// its screen, the tables, the title music, the scene manager's next step, the sign-in stand-in, the
// device's facts and the pages of the settings.
#pragma once

#include <memory>
#include <string>

namespace engine {
class Device;
class SignInService;
class World;
}  // namespace engine

namespace online {
struct LoginSetup;
}  // namespace online

namespace stage {
class SoundMgr;
}  // namespace stage

namespace app {

class GameStageServices;
class SceneMgr;
struct ClientSettings;

struct LoginRoadParts {
    GameStageServices* services = nullptr;
    engine::World* world = nullptr;
    engine::Device* device = nullptr;
    engine::SignInService* signIn = nullptr;
    SceneMgr* scenes = nullptr;
    stage::SoundMgr* sound = nullptr;
    const ClientSettings* settings = nullptr;
    std::string deviceId;
    bool allowLoopbackHttp = false;  // content over http from this machine (tests)
};

// Every part must outlive the login scene.
std::shared_ptr<online::LoginSetup> MakeLoginSetup(const LoginRoadParts& parts);

}  // namespace app
