// A world stepped by hand, and a component that records its life-cycle calls.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/box_collider.h"
#include "engine/scene/camera.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/layers.h"
#include "engine/scene/world.h"

namespace engine::test {

// Steps a World by hand, so a test decides when time moves, and logs the life-cycle calls its
// components get. Frame and FixedStep advance the clocks before they call into the world. A
// Recorder appends lines such as "popup.Awake" to a log owned by the test. LoggedRecorder takes
// that log from g_template_log while it is being constructed, so the pointer has to be set before
// such objects are made.
struct WorldFixture {
    Clocks clocks;
    ComponentRegistry registry;
    // Declared last because it is built from the two members above, which therefore also outlive
    // it.
    World world{clocks, &registry};

    WorldFixture() { RegisterSceneComponents(registry); }
    void Frame(double dt = 1.0 / 60) {
        ++clocks.frame;
        clocks.time += dt;
        clocks.real_time += dt;
        world.Update();
        world.EndOfFrame();
    }
    void FixedStep() {
        ++clocks.fixed_step;
        // Worked out from the step count instead of summed, so rounding errors don't pile up: step
        // 250 gives 0.25.
        clocks.fixed_time = clocks.fixed_step / 1000.0;
        // True just for the duration of the world's step, so code run by Frame finds it false.
        clocks.in_fixed_step = true;
        world.FixedStep();
        clocks.in_fixed_step = false;
    }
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
