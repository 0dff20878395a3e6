// A stepped world for the app's screens: every component type registered (engine, stage, frame,
// popups), frames of 1/60 s on the engine's loop, and the demo templates read from assets/.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "app/frame/frame_components.h"
#include "app/popup/popup_components.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/template.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_components.h"
#include "stage/stage_components.h"
#include "tests/support/stepped_world.h"

#ifndef RHYTHM_ASSETS_DIR
#error "RHYTHM_ASSETS_DIR names the assets folder"
#endif

namespace app::test {

// Bytes come back unchanged because of the binary mode. A path that can't be opened raises no
// error here and gives an empty string, so LoadTemplate hands Parse empty text.
inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The three references point into stepped, so stepped must stay the first member: members are
// built in declaration order, and a reference bound earlier would read an object not yet built.
struct AppWorld {
    ::test::SteppedWorld stepped{{.components = {engine::RegisterEngineComponents, stage::RegisterStageComponents,
                                                 RegisterFrameComponents, RegisterPopupComponents}}};
    engine::World& world = stepped.world();
    engine::ComponentRegistry& registry = stepped.registry();
    const engine::Clocks& clocks = stepped.clocks();

    void Frame() { stepped.Frame(); }
    void Advance(double seconds) { stepped.Advance(seconds); }
    bool RunUntil(const std::function<bool()>& done, double maxSeconds) { return stepped.RunUntil(done, maxSeconds); }

    // A template of assets/templates/<bundle>/<name>.json, parsed with every component type.
    engine::Template LoadTemplate(const std::string& bundle, const std::string& name) {
        const std::string path = std::string(RHYTHM_ASSETS_DIR) + "/templates/" + bundle + "/" + name + ".json";
        auto parsed = engine::Template::Parse(ReadFile(path), name, registry);
        // EXPECT rather than ASSERT, since ASSERT can't be used in a function that returns a
        // value. The failure is recorded and the calling test goes on.
        EXPECT_TRUE(parsed.ok()) << (parsed.ok() ? "" : parsed.error().message);
        return parsed.ok() ? std::move(*parsed) : engine::Template{};
    }
    // Returns null when parsing or building fails, with the failure already recorded. A test that
    // uses the object must check the pointer first, or it crashes instead of just failing.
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
