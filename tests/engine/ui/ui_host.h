// The UI kit's tests on the real host: headless, virtual time, no drawing, a UI root with the event
// system and a camera whose design space matches the window's pixels.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/render/host.h"
#include "engine/scene/camera.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_components.h"

namespace engine::test {

struct UiHost {
    ComponentRegistry registry;
    std::unique_ptr<Host> host;
    GameObject* root = nullptr;
    UiEventSystem* events = nullptr;

    // Starts the host (one at a time: SDL is process-wide, so a previous one goes first).
    ::testing::AssertionResult Start(int width, int height, const std::string& rootName = "UI") {
        root = nullptr;
        events = nullptr;
        host.reset();
        if (!registry.Find("Button")) RegisterEngineComponents(registry);
        HostOptions o;
        o.headless = o.virtual_time = o.null_renderer = true;
        o.width = width;
        o.height = height;
        auto h = Host::Create(o, &registry);
        if (!h.ok()) return ::testing::AssertionFailure() << h.error().message;
        host = std::move(*h);
        World& w = host->world();
        root = w.CreateObject(rootName);
        w.DontDestroyOnLoad(root);
        events = root->AddComponent<UiEventSystem>();
        GameObject* cam = w.CreateObject("Camera", root);
        cam->transform().set_localPosition({0, 0, -100});
        cam->AddComponent<Camera>()->design_height = static_cast<float>(height);
        return ::testing::AssertionSuccess();
    }
};

}  // namespace engine::test
