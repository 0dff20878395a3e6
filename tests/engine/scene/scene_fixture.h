// A world on the engine's frame loop with one fixed step per frame, and a component that records its
// life-cycle calls.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/box_collider.h"
#include "engine/scene/camera.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/layers.h"
#include "engine/scene/world.h"
#include "tests/support/stepped_world.h"

namespace engine::test {

// Frames of 1/60 s, each with exactly one fixed step before it.
struct WorldFixture {
    ::test::SteppedWorld stepped{{.fps = 60, .fixed_hz = 60, .components = {RegisterSceneComponents}}};
    World& world = stepped.world();
    ComponentRegistry& registry = stepped.registry();

    void Frame() { stepped.Frame(); }
};

class Recorder : public Component {
public:
    std::vector<std::string>* log = nullptr;
    std::string tag = "r";
    int value = 0;
    float speed = 0;
    std::string label;
    Color tint;
    GameObject* target = nullptr;
    void Awake() override { Say("Awake"); }
    void OnEnable() override { Say("OnEnable"); }
    void Start() override { Say("Start"); }
    void FixedUpdate() override { Say("FixedUpdate"); }
    void Update() override { Say("Update"); }
    void LateUpdate() override { Say("LateUpdate"); }
    void OnDisable() override { Say("OnDisable"); }
    void OnDestroy() override { Say("OnDestroy"); }
    void OnApplicationPause(bool p) override { Say(p ? "Pause" : "Resume"); }
    void Ping() { Say("Ping"); }
    template <class T>
    static void DescribeFields(FieldList<T>& f) {
        f.Add("tag", &Recorder::tag);
        f.Add("value", &Recorder::value);
        f.Add("speed", &Recorder::speed);
        f.Add("label", &Recorder::label);
        f.Add("tint", &Recorder::tint);
        f.Add("target", &Recorder::target);
        f.Method("Ping", &Recorder::Ping);
    }

private:
    void Say(const char* what) {
        // The name is looked up at each call: with an empty tag, an object called "M" logs
        // "M.Ping".
        if (log) log->push_back((tag.empty() ? gameObject().name() : tag) + "." + what);
    }
};

// Every Recorder made from a template writes here.
inline std::vector<std::string>* g_template_log = nullptr;
class LoggedRecorder : public Recorder {
public:
    LoggedRecorder() {
        log = g_template_log;
        tag.clear();  // logs under its object's name unless a template sets a tag
    }
};

}  // namespace engine::test
