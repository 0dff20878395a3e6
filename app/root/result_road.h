// The screens after a play over the client's parts: scene "Result" from template Result of bundle
// "result" (its popups made from that bundle through the stage's services), and the walk of
// `rhythm --stage` over it.
#pragma once

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/result.h"

namespace engine {
class GameObject;
class Host;
}  // namespace engine

namespace app {

class GameStageServices;

// `services` must outlive the result scene; ClearResultScene undoes the hooks.
engine::Status RegisterResultScene(GameStageServices& services, engine::Host& host);
void ClearResultScene();

// StageSession::walkResultScreen: a StageResultDriver under `parent` that closes the sequence's popups
// and presses Next, handing on what the screen displayed. The timing report's offer is taken when
// `acceptOffset` holds, else declined.
void WalkResultScreen(engine::Host& host, engine::GameObject& parent, bool acceptOffset,
                      std::function<void(nlohmann::ordered_json)> done, std::function<void(const std::string&)> fail);

}  // namespace app
