// A world stepped by whole frames of 1/60 s with the engine's components registered.
#pragma once

#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/anim/tween.h"
#include "engine/render/render_components.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/template.h"
#include "engine/scene/world.h"

namespace engine::test {

// Drives a world by hand so that animation tests depend on counted frames and not on real time.
// SetUp registers the scene, render and animation components before it creates the world, because
// Make parses templates against that registry. Make builds an object from JSON and returns null
// after a failed expectation, and Frames then moves the clocks and updates the world.
struct AnimFixture : ::testing::Test {
    Clocks clocks;
    ComponentRegistry registry;
    std::unique_ptr<World> world;
    void SetUp() override {
        RegisterSceneComponents(registry);
        RegisterRenderComponents(registry);
        RegisterAnimComponents(registry);
        world = std::make_unique<World>(clocks, &registry);
    }
    void TearDown() override { world.reset(); }
    void Frames(int n, double dt = 1.0 / 60) {
        for (int i = 0; i < n; ++i) {
            // The clocks move before the update, so the first update runs as frame 1 at 1/60 s,
            // not at time 0.
            ++clocks.frame;
            clocks.time += dt;
            clocks.delta = dt;
            world->Update();
        }
    }
    GameObject* Make(const char* json) {
        auto t = Template::Parse(json, "test", registry);
        EXPECT_TRUE(t.ok()) << (t.ok() ? "" : t.error().message);
        if (!t.ok()) return nullptr;
        auto o = t->Instantiate(*world);
        EXPECT_TRUE(o.ok()) << (o.ok() ? "" : o.error().message);
        return o.ok() ? *o : nullptr;
    }
};

}  // namespace engine::test
