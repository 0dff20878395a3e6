// The song screen over the client's parts: scene "SelectMusic" from template SelectMusic of bundle
// "select", the screen's hooks (common bundle popups, the stage readied before a play, the music
// downloads' HTTP settings, the picture queue the loading screen waits for), and the walk of
// `rhythm --stage` over it.
#pragma once

#include <functional>
#include <string>

#include "app/program/program_options.h"
#include "engine/core/result.h"
#include "engine/net/http_settings.h"

namespace engine {
class GameObject;
class Host;
class World;
}  // namespace engine

namespace app {

class GameStageServices;
class SceneMgr;

struct SelectRoadParts {
    GameStageServices* services = nullptr;
    engine::World* world = nullptr;
    SceneMgr* scenes = nullptr;
    engine::HttpSettings http;  // the game's transfers' trust (the patcher's too)
};

// Every part must outlive the song screen; ClearSelectScene undoes the hooks.
engine::Status RegisterSelectScene(const SelectRoadParts& parts);
void ClearSelectScene();

// StageSession::walkSongScreen: a StageSelectDriver under `parent` that walks the screen for `request`.
void WalkSongScreen(engine::Host& host, engine::GameObject& parent, const StageRequest& request,
                    std::function<void(const std::string&)> fail);

}  // namespace app
