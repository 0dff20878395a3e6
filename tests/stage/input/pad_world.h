// A hand-stepped world with the stage's pad camera, the touch manager under it and one of the four pad
// layouts from assets/templates, fed through an input sampler the way the host feeds fixed steps.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "chart/memory_preference_store.h"
#include "chart/play_setting.h"
#include "engine/core/clocks.h"
#include "engine/input/input_sampler.h"
#include "engine/input/mouse_touch_adapter.h"
#include "engine/scene/camera.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"
#include "engine/scene/template.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_components.h"
#include "stage/input/new_kv_key_input_script.h"
#include "stage/input/new_touch_button.h"
#include "stage/input/touch_input_mgr.h"
#include "stage/stage_components.h"
#include "stage/stage_services.h"

namespace stage::test {

// What the pads ask of the game: the play settings and the chosen song; the rest is never called.
class PadServices final : public StageServices {
public:
    Utility::MemoryPreferenceStore store;
    Data::PlaySetting setting{store};
    Data::PlaySong song;

    const Data::PlaySong& PlaySong() const override { return song; }
    Data::PlaySetting& PlaySetting() override { return setting; }
    std::string SongTempo(const std::string&) const override { return "120"; }
    std::optional<int32_t> CheerEffectValue(int32_t, int32_t) const override { return std::nullopt; }
    std::string GetString(const std::string& key) const override { return key; }
    void LoadTemplate(const std::string&, const std::string&, std::function<void(const engine::Template*)>) override {}
    void LoadChartBundle(const std::string&, std::function<void(std::optional<std::vector<ChartAsset>>)>) override {}
    engine::SharedClip LoadClip(const std::string&, const std::string&) override { return nullptr; }
    void ChangeScene(SceneStep) override {}
    void SetSideOB(bool) override {}
    void SetLoadingEnd(std::function<void()>) override {}
    void SetPortraitOrientation(bool) override {}
    engine::Routine SendPlayEnd(StageResult, std::function<void(const StageAnswer&)>) override { co_return; }
    void OpenErrorPopup(const std::string&, std::function<void()>) override {}
    void QuitGame() override {}
};

inline std::string LayoutJson(int n) {
    const std::string path = std::string(RHYTHM_ASSETS_DIR) + "/templates/newtouch_" + std::to_string(n) +
                             "/NewTouch_" + std::to_string(n) + ".json";
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct StageInput {
    engine::Camera* camera = nullptr;
    TouchInputMgr* touches = nullptr;
    NewKVKeyInputScript* pads = nullptr;
    engine::GameObject* layout = nullptr;
};

// The pad camera (1080 units high, in front of the layout), the touch manager under it and the layout
// under an anchor at (0, 0, 0), as the stage scene has them.
inline StageInput BuildStageInput(engine::World& world, const engine::ComponentRegistry& registry, int layoutNumber) {
    StageInput made;
    auto* camObject = world.CreateObject("PadCamera");
    camObject->transform().set_localPosition({0, 0, -100});
    made.camera = camObject->AddComponent<engine::Camera>();
    made.camera->design_height = 1080;
    made.touches = world.CreateObject("TouchInputMgr", camObject)->AddComponent<TouchInputMgr>();
    auto* center = world.CreateObject("center");
    auto t = engine::Template::Parse(LayoutJson(layoutNumber), "NewTouch_" + std::to_string(layoutNumber), registry);
    if (!t) {
        ADD_FAILURE() << t.error().message;
        return made;
    }
    auto o = t->Instantiate(world, center);
    if (!o) {
        ADD_FAILURE() << o.error().message;
        return made;
    }
    made.layout = *o;
    made.pads = made.layout->GetComponent<NewKVKeyInputScript>();
    return made;
}

struct PadWorld {
    engine::Clocks clocks;
    engine::ComponentRegistry registry;
    engine::World world{clocks, &registry};
    engine::InputSampler sampler;
    engine::MouseTouchAdapter mouse;
    PadServices services;
    engine::Camera* camera = nullptr;
    TouchInputMgr* touches = nullptr;
    NewKVKeyInputScript* pads = nullptr;
    engine::GameObject* layout = nullptr;

    // `configure` may change the settings and the song before the layout is made.
    explicit PadWorld(int layoutNumber, const std::function<void(PadServices&)>& configure = {}) {
        engine::RegisterEngineComponents(registry);
        RegisterStageComponents(registry);
        services.setting.set_IsPortraitMode(layoutNumber >= 3);
        if (configure) configure(services);
        StageServices::SetIns(&services);
        clocks.fixed_delta = 0.001;
        world.set_inputs(&sampler.state(), &sampler.state());
        const bool portrait = services.setting.IsPortraitMode();
        world.set_screen_size(portrait ? engine::Vec2{1080, 1920} : engine::Vec2{1920, 1080});

        const StageInput made = BuildStageInput(world, registry, layoutNumber);
        camera = made.camera;
        touches = made.touches;
        pads = made.pads;
        layout = made.layout;
        Step();  // the buttons start and join the touch manager
    }
    ~PadWorld() {
        world.DestroyAll();
        StageServices::ClearIns(&services);
    }

    // Events a component sends keep their stamps and, like the host's queue, reach the sampler only at
    // an event poll: before every `pollEvery`-th step (a frame's worth of steps).
    int pollEvery = 1;
    std::vector<engine::InputEvent> sent;
    void Send(const engine::InputEvent& e) { sent.push_back(e); }

    void Step() {
        if ((clocks.fixed_step + 1) % pollEvery == 0) {
            for (const auto& e : sent) Feed(e);
            sent.clear();
        }
        ++clocks.fixed_step;
        clocks.fixed_time = static_cast<double>(clocks.fixed_step) / 1000.0;
        clocks.in_fixed_step = true;
        sampler.Sample(clocks.fixed_time);
        world.FixedStep();
        clocks.in_fixed_step = false;
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) Step();
    }

    // Events land in the next step, the way the host stamps what arrives between two steps.
    void Queue(engine::InputEvent e) {
        e.time = clocks.fixed_time + 0.0005;
        Feed(e);
    }
    void Feed(const engine::InputEvent& e) {
        std::vector<engine::InputEvent> out;
        mouse.Feed(e, out);
        for (const auto& x : out) sampler.Push(x);
    }
    void Finger(engine::InputEventType type, int64_t id, engine::Vec2 at) {
        engine::InputEvent e;
        e.type = type;
        e.touch_id = id;
        e.position = at;
        Queue(e);
    }
    void Down(int64_t id, engine::Vec2 at) { Finger(engine::InputEventType::kTouchDown, id, at); }
    void Move(int64_t id, engine::Vec2 at) { Finger(engine::InputEventType::kTouchMove, id, at); }
    void Up(int64_t id, engine::Vec2 at) { Finger(engine::InputEventType::kTouchUp, id, at); }
    void Key(engine::InputEventType type, int key) {
        engine::InputEvent e;
        e.type = type;
        e.key = key;
        Queue(e);
    }

    NewTouchButton* ButtonOf(int pad) const {
        for (const auto* list : {&touches->list1, &touches->list2})
            for (const auto& s : *list)
                if (s.Btn->KeyNumList.size() == 1 && s.Btn->KeyNumList[0] == pad) return s.Btn;
        return nullptr;
    }
    // The screen point over the centre of a pad's button.
    engine::Vec2 PadPoint(int pad) const {
        const NewTouchButton* b = ButtonOf(pad);
        if (!b) {
            ADD_FAILURE() << "no button for pad " << pad;
            return {};
        }
        const engine::Vec3 s = camera->WorldToScreen(b->Col->transform().TransformPoint(b->Col->center));
        return {s.x, s.y};
    }
    ZEBMobileStepDLL::INPUT_STATE State(int pad) const { return pads->PadState(pad); }
};

}  // namespace stage::test
