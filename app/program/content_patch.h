// The patch as the client runs it: the patcher's settings over the game's popups (the size question,
// retry-or-quit after a failed transfer, quitting), one patch pass with or without its screen, and the
// tables read from the patched data folder afterwards. The login scene runs it with the patch screen;
// `rhythm --stage` runs it bare, asking nobody, before its play.
#pragma once

#include <functional>
#include <string>

#include "content/patch/patch_settings.h"
#include "engine/core/result.h"
#include "engine/core/routine.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace app {

class GameStageServices;
class UIChoicePopup;

struct ContentPatch {
    // The content address of a version answer (`CDN` + `CDNIndex` + "/") for the patcher: https only
    // (http only to this machine, and only when `allowLoopbackHttp`); otherwise an error naming it.
    static engine::Status SetContentAddress(const std::string& cdn, int cdnIndex, bool allowLoopbackHttp);
    // The version check of a run without a player (`rhythm --stage`): asks the server, checks the
    // client's version and sets the content address; `error` says what went wrong.
    static engine::Routine CheckVersion(bool allowLoopbackHttp, std::string& error);
    // The patcher's settings: `http` for its transfers, the choice popup for failures (none: the
    // first failure ends the patch), and with `autoConfirm` no size question.
    static content::PatchSettings Settings(const engine::HttpSettings& http, UIChoicePopup* choice, bool autoConfirm);
    // One patch into the data folder from the content address set by the version check: the patch
    // screen (template "PatchUI" of bundle "login") under `parent`, or with no parent a bare patcher.
    // `error` is left empty when the data folder is up to date.
    static engine::Routine Run(GameStageServices& services, engine::World& world, engine::GameObject* parent,
                               std::string& error);
    // All of it for a run without a player: the version check, a bare patch, the tables.
    static engine::Routine PrepareWithoutPlayer(GameStageServices& services, engine::World& world,
                                                bool allowLoopbackHttp, std::string& error);
    // Reads the tables and the string table of the language from the data folder; false with `error`
    // naming the file and the place when they are missing or damaged.
    static bool ReadTables(std::string& error);
};

}  // namespace app
