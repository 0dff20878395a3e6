// The cost of one fixed step with 100 components that each do a little work in FixedUpdate (read
// the input snapshot and the clock, move their object), in a tree of 100 objects.
#include <benchmark/benchmark.h>

#include "engine/input/input_state.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/world.h"

namespace {

struct Stepper : engine::Component {
    float phase = 0;
    void FixedUpdate() override {
        phase += static_cast<float>(clocks().fixed_delta);
        if (input().ActiveTouchCount() > 0) phase = 0;
        auto p = transform().localPosition();
        p.y = phase;
        transform().set_localPosition(p);
    }
};

void FixedStepWith100Components(benchmark::State& state) {
    engine::Clocks clocks;
    engine::ComponentRegistry registry;
    engine::World world(clocks, &registry);
    engine::GameObject* root = world.CreateObject("field");
    // Ten groups of ten: a group's first object under the root, the other nine under it.
    for (int i = 0; i < 100; ++i) {
        engine::GameObject* parent = i % 10 ? root->GetChild(static_cast<size_t>(i / 10)) : root;
        world.CreateObject("line", parent)->AddComponent<Stepper>();
    }
    clocks.in_fixed_step = true;
    for (auto _ : state) {
        ++clocks.fixed_step;
        clocks.fixed_time = clocks.fixed_step / 1000.0;
        world.FixedStep();
    }
}
BENCHMARK(FixedStepWith100Components)->Unit(benchmark::kMicrosecond);

}  // namespace
