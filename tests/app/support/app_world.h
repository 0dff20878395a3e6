// A hand-stepped world for the app's screens: every component type registered (engine, stage, frame,
// popups), frames of 1/60 s in game and real time, and the demo templates read from assets/.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "app/frame/frame_components.h"
#include "app/popup/popup_components.h"
#include "engine/core/clocks.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/template.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_components.h"
#include "stage/stage_components.h"

#ifndef RHYTHM_ASSETS_DIR
#error "RHYTHM_ASSETS_DIR names the assets folder"
#endif

namespace app::test {

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct AppWorld {
    static constexpr double kFrame = 1.0 / 60;
    engine::Clocks clocks;
    engine::ComponentRegistry registry;
    engine::World world{clocks, &registry};

    AppWorld() {
        engine::RegisterEngineComponents(registry);
        stage::RegisterStageComponents(registry);
        RegisterFrameComponents(registry);
        RegisterPopupComponents(registry);
    }

    void Frame() {
        ++clocks.frame;
        clocks.delta = clocks.real_delta = kFrame;
        clocks.time += kFrame;
        clocks.real_time += kFrame;
        world.Update();
        world.EndOfFrame();
    }
    void Advance(double seconds) {
        const int64_t frames = static_cast<int64_t>(seconds / kFrame + 0.5);
        for (int64_t i = 0; i < frames; ++i) Frame();
    }
    // Frames until `done` holds (checked after each), at most `maxSeconds` of them.
    bool RunUntil(const std::function<bool()>& done, double maxSeconds) {
        for (double t = 0; t < maxSeconds; t += kFrame) {
            Frame();
            if (done()) return true;
        }
        return false;
    }

    // A template of assets/templates/<bundle>/<name>.json, parsed with every component type.
    engine::Template LoadTemplate(const std::string& bundle, const std::string& name) {
        const std::string path = std::string(RHYTHM_ASSETS_DIR) + "/templates/" + bundle + "/" + name + ".json";
        auto parsed = engine::Template::Parse(ReadFile(path), name, registry);
        EXPECT_TRUE(parsed.ok()) << (parsed.ok() ? "" : parsed.error().message);
        return parsed.ok() ? std::move(*parsed) : engine::Template{};
    }
    engine::GameObject* Instantiate(const std::string& bundle, const std::string& name,
                                    engine::GameObject* parent = nullptr) {
        engine::Template t = LoadTemplate(bundle, name);
        if (!t.valid()) return nullptr;
        auto made = t.Instantiate(world, parent);
        EXPECT_TRUE(made.ok()) << (made.ok() ? "" : made.error().message);
        return made.ok() ? *made : nullptr;
    }
};

}  // namespace app::test
