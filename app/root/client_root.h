// The whole game client, put together once for the program and for the screen harness: the options,
// the data folder and settings, the built content, the game server (a remote one, or our own embedded
// one), the engine host and audio, the tables and preferences, the managers' object with the game
// state, the web manager, the sound manager and the stage session, the UI root with its camera and
// common popups, the loading screen's scene manager, and every scene. Destroying it tears all of it
// down in the reverse order (the objects first, the embedded server last).
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "app/program/program_options.h"
#include "engine/core/result.h"

namespace engine {
class GameObject;
class Host;
class World;
}  // namespace engine

namespace online {
class GameMgr;
}  // namespace online

namespace app {

class EmbeddedServer;
class RunOverlayStore;
class SceneMgr;
class SceneRoad;
class StageSession;

class ClientRoot {
public:
    // Exit codes of a run that could not start: the server failed, or the setup (data folder, settings,
    // content, tables, host) did; --until-scene ends with kExitNotReached when the scene never showed.
    static constexpr int kExitServer = 1, kExitSetup = 2, kExitNotReached = 3;

    // Builds the client; the run begins with the first Step (or Run). A failure's code is the program's
    // exit code for it (kExitSetup or kExitServer).
    static engine::Result<std::unique_ptr<ClientRoot>> Create(const ProgramOptions& options);
    ~ClientRoot();
    ClientRoot(const ClientRoot&) = delete;
    ClientRoot& operator=(const ClientRoot&) = delete;

    // One frame.
    void Step();
    // Frames until the run ends; the program's exit code (messages for it are on standard error, the
    // --stage result and the --until-scene road on standard output).
    int Run();

    engine::Host& host() { return *host_; }
    engine::World& world();
    SceneMgr& scenes() { return *scenes_; }
    online::GameMgr& game() { return *game_; }
    StageSession& session() { return *session_; }
    SceneRoad& road() { return *road_; }
    RunOverlayStore& preferences() { return *preferences_; }
    const std::filesystem::path& dataDir() const { return dataDir_; }
    const ProgramOptions& options() const { return options_; }
    // Our own game server, or null when a remote one serves (tests stop it to see the game cope).
    EmbeddedServer* embeddedServer();

private:
    struct Parts;
    explicit ClientRoot(const ProgramOptions& options);
    // Builds everything in order; a failure of the embedded server has the code kExitServer.
    engine::Status Build();
    int Finish(int loopCode);

    ProgramOptions options_;
    std::filesystem::path dataDir_;
    // Owned parts, in the order they are built (and destroyed in reverse).
    std::unique_ptr<Parts> parts_;
    engine::Host* host_ = nullptr;
    RunOverlayStore* preferences_ = nullptr;
    SceneMgr* scenes_ = nullptr;
    online::GameMgr* game_ = nullptr;
    StageSession* session_ = nullptr;
    SceneRoad* road_ = nullptr;
};

}  // namespace app
