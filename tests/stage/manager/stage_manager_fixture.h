// A stage on the engine's frame loop: the stage manager in a small scene template with a stand-in
// chart driver, stand-in pads, the real gauge and judgement dispatch, the real sound manager on
// virtual audio, and stand-in game services that record what the stage asks of the game.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "chart/memory_preference_store.h"
#include "chart/play_setting.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/virtual_audio_output.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/template.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_components.h"
#include "stage/chart_driver.h"
#include "stage/manager/new_kv_main_stage_game_mgr.h"
#include "stage/manager/ui_popup_event.h"
#include "stage/new_kv_gauge_mgr.h"
#include "stage/pad_input.h"
#include "stage/sound_mgr.h"
#include "stage/stage_components.h"
#include "stage/stage_services.h"
#include "tests/stage/sound_world.h"
#include "tests/support/stage/null_chart_driver.h"
#include "tests/support/stage/null_pad_input.h"
#include "tests/support/stage/recording_stage_services.h"
#include "tests/support/stepped_world.h"

namespace stage::test {

// The chart driver's part: a load that succeeds or fails a frame later, and a stat table the test fills.
class FakeChart final : public engine::Component, public ::test::NullChartDriver {
public:
    // Read a frame after LoadStep begins, so a test can set it at any time between Build and that
    // frame.
    bool loadSucceeds = true;
    int loads = 0, clears = 0;
    // Keyed by player and column. Columns 0 to 5 hold the six judgement counts and column 20 the
    // best combo, matching what PlayerState is asked for.
    std::map<std::pair<int, int>, int32_t> stat;
    int32_t scoreWithBonus = 0;
    // Only stored, so that a test could call it; the chart itself does not.
    std::function<void(int)> missDefence;

    void Awake() override { SetIns(this); }
    void OnDestroy() override { ClearIns(this); }
    // Fills the judgement counts of player 0 and its best combo.
    void SetCounts(std::array<int32_t, 6> counts, int32_t maxCombo) {
        for (int k = 0; k < 6; ++k) stat[{0, k}] = counts[static_cast<size_t>(k)];
        stat[{0, 20}] = maxCombo;
    }

    engine::Routine LoadStep() override {
        ++loads;
        co_await engine::NextFrame();
        success_ = loadSucceeds;
        if (success_ && NewKVGaugeMgr::Ins()) NewKVGaugeMgr::Ins()->Init(12);
    }
    bool IsLoadStepSuccess() const override { return success_; }
    void ClearStage() override { ++clears; }
    int32_t PlayerState(int row, int column) const override {
        const auto it = stat.find({row, column});
        return it == stat.end() ? 0 : it->second;
    }
    int32_t GetScoreWithBonus() const override { return scoreWithBonus; }
    TimingErrors TapTimingErrors() const override { return timing; }
    TimingErrors timing;
    int32_t Level() const override { return 12; }
    int32_t StepNoteCount() const override { return 5; }
    void SetUpdateMissDefence(std::function<void(int)> callback) override { missDefence = std::move(callback); }

private:
    bool success_ = false;
};

// The pads of a loaded pad layout.
class FakePads final : public engine::Component, public ::test::NullPadInput {
public:
    void Awake() override { SetIns(this); }
    void OnDestroy() override { ClearIns(this); }
};

// The game, as the stage sees it. Loads answer on the next pump, never inside the call.
class FakeServices final : public ::test::RecordingStageServices {
public:
    FakeServices() { song = {0, "s001", 0, 12, 0}; }

    std::string SongTempo(const std::string&) const override { return "120"; }
    std::optional<int32_t> CheerEffectValue(int32_t category, int32_t key) const override {
        const auto it = cheers.find({category, key});
        if (it == cheers.end()) return std::nullopt;
        return it->second;
    }
    std::string GetString(const std::string& key) const override {
        const auto it = strings.find(key);
        return it == strings.end() ? key : it->second;
    }
    void LoadTemplate(const std::string& bundle, const std::string& asset,
                      std::function<void(const engine::Template*)> done) override {
        templateLoads.push_back(bundle + "/" + asset);
        const engine::Template* t = library ? library->Find(asset) : nullptr;
        if (missingBundles.count(bundle)) t = nullptr;
        pending.push_back([done, t] { done(t); });
    }
    void LoadChartBundle(const std::string&, std::function<void(std::optional<std::vector<ChartAsset>>)> done) override {
        pending.push_back([done] { done(std::nullopt); });
    }
    void SetSideOB(bool show) override { sideOB.push_back(show); }
    void SetLoadingEnd(std::function<void()> callback) override { loadingEnd = std::move(callback); }
    engine::Routine SendPlayEnd(StageResult result, std::function<void(const StageAnswer&)> onAnswer) override {
        sent.push_back(result);
        this->onAnswer = onAnswer;
        co_await engine::NextFrame();
        if (answer) onAnswer(*answer);
    }
    void OpenErrorPopup(const std::string& text, std::function<void()> onClose) override {
        errors.push_back(text);
        errorClose = std::move(onClose);
    }
    void QuitGame() override { ++quits; }

    // Runs the callbacks of finished loads.
    void Pump() {
        // The list is taken out before the callbacks run, because a callback may request another
        // load. That load lands in the emptied `pending` and is answered on the next pump, and the
        // loop does not walk a vector that is growing.
        auto now = std::move(pending);
        pending.clear();
        for (auto& f : now) f();
    }
    void CloseError() {
        // Taken out and cleared before the call, so a second CloseError does nothing and a popup
        // opened by the handler keeps its own close action.
        auto close = std::move(errorClose);
        errorClose = nullptr;
        if (close) close();
    }

    const engine::TemplateLibrary* library = nullptr;
    std::set<std::string> missingBundles;
    std::map<std::pair<int32_t, int32_t>, int32_t> cheers;
    std::map<std::string, std::string> strings;
    // The answer sent a frame after the result (none: the answer never comes).
    std::optional<StageAnswer> answer = StageAnswer{StageAnswer::Kind::PlayEnd, "", false};

    std::vector<std::string> templateLoads, errors;
    std::vector<bool> sideOB;
    std::vector<StageResult> sent;
    std::function<void()> loadingEnd, errorClose;
    // The callback of the latest SendPlayEnd. It stays callable after the answer, which is how a
    // test repeats or delays one.
    std::function<void(const StageAnswer&)> onAnswer;
    int quits = 0;

private:
    std::vector<std::function<void()>> pending;
};

// The stage scene of the tests: what the manager's fields name, the driver with the gauge and the
// dispatch, and no pause popup, pads or option display (those load from "bundles").
inline constexpr const char* kTestStage = R"({
  "name": "MainStage",
  "components": [ { "type": "NewKVMainStageGameMgr", "center": "Pads/center", "left": "left",
      "resultEF": "FullCombo", "StageFailedAnimator": "StageFailed", "SkipButton": "Skip",
      "PauseButton": "Pause", "objCounter": "UI/Counter", "uiCounter": "UI/Counter/Number" } ],
  "children": [
    { "name": "Driver", "components": [ { "type": "FakeChart" }, { "type": "NewKVJudgementMgr" },
                                        { "type": "NewKVGaugeMgr" } ] },
    { "name": "Pads", "children": [ { "name": "center" } ] },
    { "name": "left" },
    { "name": "UI", "children": [ { "name": "Counter", "children": [
        { "name": "Number", "components": [ { "type": "SpriteRenderer" } ] } ] } ] },
    { "name": "Pause", "components": [ { "type": "Button" } ] },
    { "name": "Skip", "components": [ { "type": "Button" } ] },
    { "name": "FullCombo", "components": [ { "type": "Animator", "controller": {
        "default": "Show", "parameters": { "Type": 0 }, "states": { "Show": { "length": 1 } } } } ] },
    { "name": "StageFailed", "components": [ { "type": "Animator", "controller": {
        "default": "Idle", "states": { "Idle": { "length": 1 }, "Stage_Failed": { "length": 2 } } } } ] }
  ]
})";

// Confirm is wired to GiveUp and cancel to Resume, so cancelling the popup continues the play and
// confirming it abandons the stage.
inline constexpr const char* kTestPausePopup = R"({
  "name": "PausePopup", "components": [ { "type": "UIPopupEvent", "btnConfirm": "GiveUp", "btnCancel": "Resume" } ],
  "children": [ { "name": "Resume", "components": [ { "type": "Button" } ] },
                { "name": "GiveUp", "components": [ { "type": "Button" } ] } ]
})";

struct StageFixture {
    // 48000 samples per second divided by 60 frames gives 800, so audio time and game time advance
    // in step.
    static constexpr int64_t kAudioFramesPerFrame = 800;  // 48 kHz

    LogCapture log;
    // The play settings are the services' own, as the game's are.
    FakeServices services;
    Data::PlaySetting& settings = services.setting;
    ::test::SteppedWorld stepped{{.components = {engine::RegisterEngineComponents, RegisterStageComponents}}};
    engine::ComponentRegistry& registry = stepped.registry();
    engine::World* world = &stepped.world();
    const engine::Clocks& clocks = stepped.clocks();
    engine::TemplateLibrary library{registry};
    MemoryClipSource music;
    std::unique_ptr<engine::AudioSystem> audio;
    std::unique_ptr<SoundMgr> sound;
    engine::GameObject* stage = nullptr;
    NewKVMainStageGameMgr* mgr = nullptr;
    FakeChart* chart = nullptr;
    engine::RoutineHandle prevLoad;

    // `musicSeconds` long stage music for song "s001".
    explicit StageFixture(double musicSeconds = 10) {
        registry.Register<FakeChart>("FakeChart");
        registry.Register<FakePads>("FakePads");
        audio = engine::AudioSystem::OpenVirtual();
        music.clips["s001"] = Clip(ConstantSamples(test::Frames(musicSeconds), 0.1f), "s001");
        sound = std::make_unique<SoundMgr>(*audio, settings, &music);
        services.clips["countdown_tick"] = Clip(ConstantSamples(2400, 0.2f), "countdown_tick");
        services.clips["stage_break"] = Clip(ConstantSamples(48000, 0.2f), "stage_break");
        EXPECT_TRUE(library.Add("PausePopup", kTestPausePopup));
        EXPECT_TRUE(library.Add("NewTouch_1", R"({"name":"NewTouch_1","components":[{"type":"FakePads"}]})"));
        EXPECT_TRUE(library.Add("NewTouch_3", R"({"name":"NewTouch_3","components":[{"type":"FakePads"}]})"));
        EXPECT_TRUE(library.Add("MainStageOption", R"({"name":"MainStageOption","components":[{"type":"UIOption"}]})"));
        services.library = &library;
        StageServices::SetIns(&services);
        // Loads answer at the poll before the next frame; the music plays on the virtual device a
        // frame's worth of samples per frame, and the sound manager updates after the world.
        stepped.onPollEvents = [this] { services.Pump(); };
        stepped.onFrame = [this](const engine::Clocks& c) {
            audio->virtualOutput()->Advance(kAudioFramesPerFrame);
            sound->Update(static_cast<float>(c.delta));
        };
    }
    ~StageFixture() {
        world->DestroyAll();
        StageServices::ClearIns(&services);
    }

    // Builds the stage scene (its Awake runs now, its Start on the first frame).
    void Build(const char* json = kTestStage) {
        // A failed ASSERT in a helper returns from the helper only: the calling test goes on, with
        // the pointers below still null.
        auto t = engine::Template::Parse(json, "MainStage", registry, &library);
        ASSERT_TRUE(t.ok()) << t.error().message;
        auto o = t->Instantiate(*world);
        ASSERT_TRUE(o.ok()) << o.error().message;
        stage = *o;
        mgr = stage->GetComponent<NewKVMainStageGameMgr>();
        chart = stage->Find("Driver")->GetComponent<FakeChart>();
    }

    void Frame() { stepped.Frame(); }
    void RunFrames(int n) { stepped.Frames(n); }
    void RunSeconds(double s) { stepped.Advance(s); }
    bool RunUntil(const std::function<bool()>& done, double maxSeconds) { return stepped.RunUntil(done, maxSeconds); }
    // Time passes in the background: real time runs on, game time and audio stand still.
    void Background(double seconds) { stepped.Background(seconds); }

    // Builds, loads behind the "loading screen" and lets the loading screen go: the play runs.
    void StartPlay() {
        Build();
        // Lets the stage's Start run before the loading routine begins.
        Frame();
        prevLoad = mgr->StartRoutine(mgr->PrevLoad());
        // The five-second limit leaves ample room for the load, which ends about a second after
        // the chart is ready.
        ASSERT_TRUE(RunUntil([&] { return mgr->PrevLoadDone(); }, 5));
        ASSERT_TRUE(services.loadingEnd);
        // A copy, because the callback removes itself from the services while it runs.
        auto end = services.loadingEnd;
        end();
        ASSERT_TRUE(mgr->IsPlaying());
    }

    double MusicTime() const { return sound->NMusicTime(); }
    bool MusicPlaying() const { return sound->NativePlayer().IsPlaying(sound->NMusicController()); }
    int Ticks() const {
        int n = 0;
        for (const auto& c : services.clipLoads) n += c == "stage/countdown_tick";
        return n;
    }
    std::string CounterSprite() const {
        return stage->Find("UI/Counter/Number")->GetComponent<engine::SpriteRenderer>()->sprite();
    }
    Common::UIPopupEvent* Popup() const { return mgr->PausePopup(); }
    bool PopupShown() const { return Popup() && Popup()->IsShown(); }
    bool Shown(const char* path) const { return stage->Find(path)->activeSelf(); }
    void SetLife(int life) { NewKVGaugeMgr::Ins()->set_LifeGauge(life); }
};

}  // namespace stage::test
