// The real game client in a test: the client root built headless in virtual time (the null renderer
// unless pictures are wanted) over a fresh data folder of its own, with its embedded server and the
// built demo content, stepped by the test and driven the way a player would: click an object by its
// path, press a key, wait for a scene or an object, read a label, take a screenshot. No sleeps and no
// subprocess; only one harness may live at a time (the client's engine host is process-wide).
//
// A path is object names joined by '/' from a root object of a loaded scene: "MusicSelect/TopBar/Play",
// "UIRoot/ErrorPopup/Ok" (engine::World::FindByPath).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

// What a screen test reaches through the harness comes with it.
#include "app/frame/scene_mgr.h"
#include "app/program/program_options.h"
#include "app/program/stage_session.h"
#include "app/root/client_root.h"
#include "app/root/scene_road.h"
#include "engine/core/result.h"
#include "engine/input/input_event.h"
#include "engine/render/host.h"
#include "engine/render/image.h"
#include "engine/render/orientation_control.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "online/game/game_mgr.h"

namespace test {

struct ScreenHarnessOptions {
    // Pictures: a software renderer that draws only the frames Capture and Screenshot keep; without it
    // Screenshot fails.
    bool screenshots = false;
    int width = 1280, height = 720;
    engine::Orientation orientation = engine::Orientation::kLandscapeLeft;
    // Further program arguments ("--stage", ...), parsed like the command line's.
    std::vector<std::string> args;
    // The road's test aids added when the run is no --stage one and the args name no sign-in: a guest
    // signs in and a new player takes this nickname. Empty: the run stops at the sign-in choice.
    std::vector<std::string> road{"--sign-in", "guest", "--nickname", "Tester"};
    // A data folder to use (and keep) instead of a fresh one: a second start of the same player.
    std::filesystem::path dataDir;
    // WaitScene("SelectMusic") also closes the rewards the song screen shows as it starts (a new
    // player's sign-up reward, say), one after another, as a player would.
    bool dismissRewards = true;
    // Settings of the embedded server (version, maintenance, …).
    std::vector<std::pair<std::string, std::string>> serverConfig;
    // Changes to the embedded server's tables (the content's server-tables.json), written to the data
    // folder: a level that ends after 10 exp, a drop on every play, …
    std::function<void(nlohmann::json& tables)> serverTables;
    // The embedded server's clock (a server::FixedClock the test moves from day to day; it must
    // outlive the harness); null = the system's.
    const server::Clock* serverClock = nullptr;
};

// The two window shapes every screen is photographed at, and a harness's options for pictures in one.
struct ScreenShape {
    int width, height;
    engine::Orientation orientation;
    const char* name;  // "1280x720", for file names and traces
};
inline constexpr ScreenShape kScreenShapes[] = {
    {1280, 720, engine::Orientation::kLandscapeLeft, "1280x720"},
    {720, 1280, engine::Orientation::kPortrait, "720x1280"},
};
inline ScreenHarnessOptions PicturesIn(const ScreenShape& shape) {
    ScreenHarnessOptions o;
    o.screenshots = true;
    o.width = shape.width;
    o.height = shape.height;
    o.orientation = shape.orientation;
    return o;
}

class ScreenHarness {
public:
    // Waits count in virtual time, where a server answer takes no game time; the default bound only
    // ends a run that is stuck.
    static constexpr double kServerWaitSeconds = 600;

    explicit ScreenHarness(ScreenHarnessOptions options = {});
    ~ScreenHarness();
    ScreenHarness(const ScreenHarness&) = delete;
    ScreenHarness& operator=(const ScreenHarness&) = delete;

    // Whether the client started; error() says why not.
    bool ok() const { return root_ != nullptr; }
    const std::string& error() const { return error_; }

    app::ClientRoot& root() { return *root_; }
    engine::Host& host();
    engine::World& world();
    app::SceneMgr& scenes();
    online::GameMgr& game();
    app::StageSession& session();
    const std::filesystem::path& dataDir() const { return dataDir_; }
    double now() const;

    void Step(int frames = 1);
    void Advance(double seconds);
    // Frames until `done` holds (checked before each), at most `maxVirtualSeconds` of game time.
    bool RunUntil(const std::function<bool()>& done, double maxVirtualSeconds);
    // The current scene (loaded, the loading screen down), or "" while a change runs.
    std::string CurrentScene();
    ::testing::AssertionResult WaitScene(const std::string& name, double maxVirtualSeconds = kServerWaitSeconds);
    // Closes the reward popups the song screen shows now (each once it takes its close).
    ::testing::AssertionResult DismissRewards();
    ::testing::AssertionResult WaitActive(const std::string& path, double maxVirtualSeconds = kServerWaitSeconds);

    // A tap (touch down, up a frame later) at the object's place on screen, through the UI's events,
    // after checking the object is there, active, on screen and not covered by another widget; the
    // frames of the tap are run.
    ::testing::AssertionResult Click(const std::string& path);
    // Presses and releases a key by its SDL name ("Return", "Down", "Escape"); the frames are run.
    ::testing::AssertionResult PressKey(const std::string& name);
    // Text typed into the focused input (tap the input first); the frames are run.
    void Type(const std::string& text);
    // The text of the label at `path`, or "" when there is none.
    std::string LabelText(const std::string& path);
    // The next frame's pixels, or as a PNG (needs `screenshots`).
    engine::Result<engine::Image> Capture();
    ::testing::AssertionResult Screenshot(const std::string& file);

    engine::GameObject* Find(const std::string& path);
    // The object at `path` is there and active in the hierarchy.
    bool Shown(const std::string& path);
    // The text the game's error popup shows now, "" when it is not shown.
    std::string ErrorText();
    // Plays the stage now loading or running as the automatic player does (every press at its line's
    // time + offsetMs, through the input road); false when there is no stage.
    bool PlayAutomatically(float offsetMs = 0);

private:
    // The press now and its release a frame later, and the two frames they take.
    void PressAndRelease(engine::InputEvent press, engine::InputEventType release);

    std::filesystem::path dataDir_;
    bool ownDataDir_ = true;
    bool dismissRewards_ = true;
    std::string error_;
    std::unique_ptr<app::ClientRoot> root_;
};

}  // namespace test
