// A world on the engine's frame loop (frames of 1/60 s) with the scene, render and animation components.
#pragma once

#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/anim/tween.h"
#include "engine/render/render_components.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/template.h"
#include "engine/scene/world.h"
#include "tests/support/stepped_world.h"

namespace engine::test {

// Gives each test its own stepped world and puts objects described in JSON into it. Make parses
// against the registry that belongs to that world, and Frames then steps the same world.
struct AnimFixture : ::testing::Test {
    ::test::SteppedWorld stepped{{.components = {RegisterSceneComponents, RegisterRenderComponents, RegisterAnimComponents}}};
    // Taken from stepped, which must stay declared above, since members initialise in declaration
    // order.
    World* world = &stepped.world();
    ComponentRegistry& registry = stepped.registry();

    void Frames(int n) { stepped.Frames(n); }
    // Returns null after a non-fatal failure, so the test goes on.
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
