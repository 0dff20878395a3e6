// The screen harness over the client root.
#include "tests/support/screen_harness.h"

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <fstream>

#include "app/frame/scene_mgr.h"
#include "app/popup/error_popup.h"
#include "app/program/stage_session.h"
#include "engine/render/host.h"
#include "engine/render/image.h"
#include "engine/render/input_script_player.h"
#include "engine/render/label.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"
#include "engine/ui/event_system.h"
#include "online/game/game_mgr.h"
#include "stage/input/auto_player.h"
#include "stage/manager/new_kv_main_stage_game_mgr.h"

#ifndef RHYTHM_SCREEN_CONTENT
#error "RHYTHM_SCREEN_CONTENT names the built demo content"
#endif

namespace test {
namespace {

// Away from the touch ids that scripts, fingers and script clicks use.
constexpr int64_t kTapTouchId = 77;

// The name joins the process id and a counter, so neither a second harness in this process nor a
// test process running alongside shares a folder: process 4321 gets rhythm-screen-4321-0, then
// rhythm-screen-4321-1. Clearing the path first drops what an earlier process with the same id
// left behind.
std::filesystem::path FreshDataDir() {
    static std::atomic<int> count{0};
    const auto dir = std::filesystem::temp_directory_path() /
                     ("rhythm-screen-" + std::to_string(::getpid()) + "-" + std::to_string(count++));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace

// Failures are not thrown: each early return leaves root_ null and its reason in error_. A test
// must therefore check ok() before it calls anything that goes through root_.
ScreenHarness::ScreenHarness(ScreenHarnessOptions options)
    : dataDir_(options.dataDir.empty() ? FreshDataDir() : options.dataDir), ownDataDir_(options.dataDir.empty()),
      dismissRewards_(options.dismissRewards) {
    std::vector<std::string> args{"rhythm", "--headless", "--virtual-time", "--data", dataDir_.string(),
                                  "--content", RHYTHM_SCREEN_CONTENT};
    args.insert(args.end(), options.args.begin(), options.args.end());
    const auto has = [&](const char* a) { return std::find(args.begin(), args.end(), a) != args.end(); };
    // By now args holds the caller's arguments too, so a --stage or --sign-in given there keeps
    // the whole road out, the nickname included.
    if (!has("--stage") && !has("--sign-in")) args.insert(args.end(), options.road.begin(), options.road.end());
    // argv points into the strings of args, so args must not change from here until Parse has
    // returned.
    std::vector<const char*> argv;
    for (const auto& a : args) argv.push_back(a.c_str());
    app::ProgramOptions program;
    if (auto parsed = app::ProgramOptions::Parse(static_cast<int>(argv.size()), argv.data(), program); !parsed) {
        error_ = parsed.error().message;
        return;
    }
    // Set after parsing, so these values replace whatever the arguments gave for the same fields.
    program.host.null_renderer = !options.screenshots;
    program.host.draw_kept_frames_only = true;
    program.host.width = options.width;
    program.host.height = options.height;
    program.host.orientation = options.orientation;
    program.serverConfig = options.serverConfig;
    program.serverClock = options.serverClock;
    if (options.serverTables) {
        const auto content = std::filesystem::path(RHYTHM_SCREEN_CONTENT) / "server-tables.json";
        std::ifstream in(content);
        // With exceptions off, a file that is absent or malformed comes back as a discarded value,
        // and both cases end in the error below.
        auto tables = nlohmann::json::parse(in, nullptr, false);
        if (tables.is_discarded()) {
            error_ = content.string() + ": not JSON";
            return;
        }
        // The callback edits a copy in memory that is then saved under dataDir_, so the built
        // content other tests read stays as it was.
        options.serverTables(tables);
        const auto file = dataDir_ / "server-tables.json";
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the client is created.
        std::ofstream(file) << tables.dump();
        program.serverTablesFile = file.string();
    }
    auto root = app::ClientRoot::Create(program);
    if (!root) {
        error_ = root.error().message;
        return;
    }
    root_ = std::move(*root);
}

ScreenHarness::~ScreenHarness() {
    // The client goes first, while its data folder still exists. Removal then takes an error code,
    // because an exception leaving a destructor would end the test process.
    root_.reset();
    std::error_code ec;
    if (ownDataDir_) std::filesystem::remove_all(dataDir_, ec);
}

// These accessors dereference root_ unchecked and are valid only while ok() is true.
engine::Host& ScreenHarness::host() { return root_->host(); }
engine::World& ScreenHarness::world() { return root_->world(); }
app::SceneMgr& ScreenHarness::scenes() { return root_->scenes(); }
online::GameMgr& ScreenHarness::game() { return root_->game(); }
app::StageSession& ScreenHarness::session() { return root_->session(); }
double ScreenHarness::now() const { return root_->host().now(); }

void ScreenHarness::Step(int frames) { host().RunFrames(frames); }
void ScreenHarness::Advance(double seconds) { host().Advance(seconds); }

bool ScreenHarness::RunUntil(const std::function<bool()>& done, double maxVirtualSeconds) {
    return host().RunUntil(done, maxVirtualSeconds);
}

std::string ScreenHarness::CurrentScene() {
    const engine::Scene* scene = world().scene_manager().current();
    return scene ? scene->name() : std::string();
}

engine::GameObject* ScreenHarness::Find(const std::string& path) { return world().FindByPath(path); }

bool ScreenHarness::Shown(const std::string& path) {
    engine::GameObject* o = Find(path);
    return o && o->activeInHierarchy();
}

// An absent popup object, one without the component and a hidden popup all give the same empty
// string.
std::string ScreenHarness::ErrorText() {
    engine::GameObject* o = Find("UIRoot/ErrorPopup");
    auto* popup = o ? o->GetComponent<app::ErrorPopup>() : nullptr;
    return popup && popup->IsShown() ? popup->shownText() : std::string();
}

::testing::AssertionResult ScreenHarness::WaitScene(const std::string& name, double maxVirtualSeconds) {
    // A scene that is already current passes without running a frame, since the condition is
    // tested first.
    if (!RunUntil([&] { return CurrentScene() == name; }, maxVirtualSeconds))
        return ::testing::AssertionFailure() << "scene " << name << " not current after " << maxVirtualSeconds
                                             << " s of game time (current: \"" << CurrentScene() << "\")";
    // The result of closing the rewards becomes the result of the wait, so a popup that stays open
    // fails WaitScene even though the scene was reached.
    if (name == "SelectMusic" && dismissRewards_) return DismissRewards();
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult ScreenHarness::DismissRewards() {
    static const std::string kPopup = "MusicSelect/Center/RewardPopup";
    static const std::string kClose = kPopup + "/Body/Close";
    Step(2);  // the screen shows its pending rewards as it starts
    if (host().quitting()) return ::testing::AssertionSuccess();  // no frames run any more
    // The close button decides whether another reward is waiting. The limit of 20 ends the loop if
    // the popup keeps coming back, and the wait after it then reports the failure.
    for (int shown = 0; shown < 20 && Shown(kClose); ++shown) {
        Advance(2.1);  // a close earlier than 2 s after showing would end the chain
        if (host().quitting()) return ::testing::AssertionSuccess();
        // The popup may have gone while time advanced, and a click on a hidden button would fail
        // the test.
        if (!Shown(kClose)) break;
        if (auto r = Click(kClose); !r) return r;
        Step(2);
    }
    // The loop watched only the button; this waits up to 5 s of game time for the popup itself to
    // go. With no reward shown it passes at once.
    if (!RunUntil([&] { return !Shown(kPopup); }, 5)) return ::testing::AssertionFailure() << "the reward popup never closed";
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult ScreenHarness::WaitActive(const std::string& path, double maxVirtualSeconds) {
    // The path is looked up again on each check, so an object created during the wait is found and
    // no pointer is held across frames.
    auto active = [&] {
        engine::GameObject* o = Find(path);
        return o && o->activeInHierarchy();
    };
    if (RunUntil(active, maxVirtualSeconds)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << path << (Find(path) ? " not active" : " not there") << " after "
                                         << maxVirtualSeconds << " s of game time";
}

::testing::AssertionResult ScreenHarness::Click(const std::string& path) {
    // This may be null; it is used only after ClickPointOf has succeeded for the same path.
    engine::GameObject* object = Find(path);
    const auto point = engine::ClickPointOf(world(), path);
    if (!point) return ::testing::AssertionFailure() << "click " << path << ": " << point.error().message;
    // The widget a finger there reaches must be this object's (or one of its children's).
    const auto hit = engine::UiEventSystem::HitTest(world(), *point);
    if (!hit.widget) return ::testing::AssertionFailure() << "click " << path << ": no widget takes a tap there";
    engine::GameObject* taker = &hit.widget->gameObject();
    // A parent that takes the tap counts as well: for a label inside a button the button is the
    // taker, and the click goes through. A widget on another branch, such as a popup on top, fails
    // it.
    if (taker != object && !taker->IsChildOf(*object) && !object->IsChildOf(*taker))
        return ::testing::AssertionFailure() << "click " << path << ": covered by " << taker->name();
    engine::InputEvent e;
    e.type = engine::InputEventType::kTouchDown;
    e.touch_id = kTapTouchId;
    e.position = *point;
    PressAndRelease(e, engine::InputEventType::kTouchUp);
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult ScreenHarness::PressKey(const std::string& name) {
    const SDL_Keycode key = SDL_GetKeyFromName(name.c_str());
    if (key == SDLK_UNKNOWN) return ::testing::AssertionFailure() << "no key is named '" << name << "'";
    engine::InputEvent e;
    e.type = engine::InputEventType::kKeyDown;
    e.key = key;
    PressAndRelease(e, engine::InputEventType::kKeyUp);
    return ::testing::AssertionSuccess();
}

// The event is taken by value and reused, so the release carries the same touch id and position,
// or the same key, as the press.
void ScreenHarness::PressAndRelease(engine::InputEvent press, engine::InputEventType release) {
    const double frame = 1.0 / host().loop().target_frame_rate();
    press.time = now();
    host().QueueInput(press);
    press.type = release;
    // No frame has run since the press was queued, so now() is unchanged. At 60 frames a second a
    // press at 2.000 s is released at about 2.017 s.
    press.time = now() + frame;
    host().QueueInput(press);
    Step(2);
}

void ScreenHarness::Type(const std::string& text) {
    // The whole string travels as one text event, with no key presses.
    engine::InputEvent e;
    e.type = engine::InputEventType::kText;
    e.text = text;
    e.time = now();
    host().QueueInput(e);
    Step(2);
}

std::string ScreenHarness::LabelText(const std::string& path) {
    engine::GameObject* object = Find(path);
    // A missing object, an object without a label and an empty label all read as "", so a test
    // that must tell them apart checks Shown as well.
    const engine::Label* label = object ? object->GetComponent<engine::Label>() : nullptr;
    return label ? label->text() : std::string();
}

engine::Result<engine::Image> ScreenHarness::Capture() {
    if (host().options().null_renderer) return engine::Error{"no pictures: the harness was made without screenshots"};
    return host().CaptureFrame();
}

::testing::AssertionResult ScreenHarness::Screenshot(const std::string& file) {
    // Going through Capture turns a harness without pictures into a failure that names the file.
    auto frame = Capture();
    if (!frame) return ::testing::AssertionFailure() << "screenshot " << file << ": " << frame.error().message;
    if (engine::Status saved = engine::SavePng(*frame, file); !saved)
        return ::testing::AssertionFailure() << "screenshot " << file << ": " << saved.error().message;
    return ::testing::AssertionSuccess();
}

bool ScreenHarness::PlayAutomatically(float offsetMs) {
    auto* stageMgr = stage::NewKVMainStageGameMgr::Ins();
    if (!stageMgr) return false;
    // The player hangs under the stage manager's object. Each call adds another one, so call this
    // once per stage.
    auto* player = world().CreateObject("AutoPlayer", &stageMgr->gameObject())->AddComponent<stage::AutoPlayer>();
    player->offsetMs = offsetMs;
    // The sink outlives this call, so it captures the host pointer by value. Its events enter the
    // same queue as the taps and keys above.
    engine::Host* h = &host();
    player->sink = [h](const engine::InputEvent& e) { h->QueueInput(e); };
    return true;
}

}  // namespace test
