// A stepped world with the stage's pad camera, the touch manager under it and one of the four pad
// layouts from assets/templates, its input fed to the samplers the way the host feeds fixed steps.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/input/mouse_touch_adapter.h"
#include "engine/render/host.h"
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
#include "tests/support/stage/null_stage_services.h"
#include "tests/support/stepped_world.h"

namespace stage::test {

// What the pads ask of the game: the play settings and the chosen song; the rest is never called.
class PadServices final : public ::test::NullStageServices {
public:
    std::string SongTempo(const std::string&) const override { return "120"; }
};

inline std::string LayoutJson(int n) {
    const std::string path = std::string(RHYTHM_ASSETS_DIR) + "/templates/newtouch_" + std::to_string(n) +
                             "/NewTouch_" + std::to_string(n) + ".json";
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A real host over the stage's components, headless in virtual time without pixels, in the pads' 1920 x
// 1080 design (the road of input the app uses: samplers fed per fixed step).
inline engine::Result<std::unique_ptr<engine::Host>> MakePadHost(engine::ComponentRegistry& registry, int fixedHz = 1000) {
    engine::RegisterEngineComponents(registry);
    RegisterStageComponents(registry);
    engine::HostOptions o;
    o.headless = true;
    o.virtual_time = true;
    o.null_renderer = true;
    o.width = 1920;
    o.height = 1080;
    o.fixed_hz = fixedHz;
    return engine::Host::Create(o, &registry);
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
    ::test::SteppedWorld stepped{{.components = {engine::RegisterEngineComponents, RegisterStageComponents}}};
    engine::World& world = stepped.world();
    engine::ComponentRegistry& registry = stepped.registry();
    const engine::Clocks& clocks = stepped.clocks();
    engine::MouseTouchAdapter mouse;
    PadServices services;
    engine::Camera* camera = nullptr;
    TouchInputMgr* touches = nullptr;
    NewKVKeyInputScript* pads = nullptr;
    engine::GameObject* layout = nullptr;

    // `configure` may change the settings and the song before the layout is made.
    explicit PadWorld(int layoutNumber, const std::function<void(PadServices&)>& configure = {}) {
        services.setting.set_IsPortraitMode(layoutNumber >= 3);
        if (configure) configure(services);
        StageServices::SetIns(&services);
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

    // Events a component sends keep their stamps and, like the host's queue, reach the samplers only
    // at the next event poll (once a frame).
    void Send(const engine::InputEvent& e) {
        for (const auto& x : AsTouches(e)) stepped.QueueInput(x);
    }

    // One fixed step (with its frame) at a time.
    void Step() { stepped.FixedSteps(1); }
    void Steps(int n) { stepped.FixedSteps(n); }

    // Events land in the next step, the way the host stamps what arrives between two steps.
    void Queue(engine::InputEvent e) {
        e.time = clocks.fixed_time + 0.0005;
        Feed(e);
    }
    void Feed(const engine::InputEvent& e) {
        for (const auto& x : AsTouches(e)) stepped.Feed(x);
    }
    // The events as the host hands them on: the mouse as a touch.
    std::vector<engine::InputEvent> AsTouches(const engine::InputEvent& e) {
        std::vector<engine::InputEvent> out;
        mouse.Feed(e, out);
        return out;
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
