// The small host the template tests build one screen part in: headless, in virtual time, drawn in
// software (so it can be photographed) at a window size, turned to portrait when taller than wide; and
// the game state those parts read, on an object of its own.
#pragma once

#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "base/preference_store.h"
#include "engine/core/result.h"
#include "engine/render/host.h"
#include "engine/render/host_options.h"
#include "engine/render/image.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "online/game/game_mgr.h"

namespace test {

// `registry` must outlive the host.
inline engine::Result<std::unique_ptr<engine::Host>> MakeTemplateHost(int width, int height,
                                                                      engine::ComponentRegistry& registry) {
    engine::HostOptions o;
    o.headless = true;
    o.virtual_time = true;
    o.width = width;
    o.height = height;
    o.orientation = width > height ? engine::Orientation::kLandscapeLeft : engine::Orientation::kPortrait;
    return engine::Host::Create(o, &registry);
}

// The game state ("_GameMgr"), made while its object is inactive so that the store is set before it
// starts; a null store keeps its settings in memory.
inline online::GameMgr& AddGameState(engine::World& world, base::PreferenceStore* store = nullptr) {
    engine::GameObject* holder = world.CreateObject("_GameMgr");
    holder->SetActive(false);
    auto* game = holder->AddComponent<online::GameMgr>();
    if (store) game->SetPreferenceStore(store);
    holder->SetActive(true);
    return *game;
}

// A whole file as text ("" when it cannot be read): the string tables the templates show.
inline std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The pixels within `half` of a screen point that differ from the background `bg`: something is drawn there.
inline int DrawnPixelsAround(const engine::Image& image, engine::Vec2 at, int half, engine::Color bg) {
    int drawn = 0;
    for (int y = static_cast<int>(at.y) - half; y <= static_cast<int>(at.y) + half; ++y)
        for (int x = static_cast<int>(at.x) - half; x <= static_cast<int>(at.x) + half; ++x) {
            if (x < 0 || y < 0 || x >= image.width || y >= image.height) continue;
            const auto p = image.At(x, y);
            const float d = std::abs(p.r - bg.r) + std::abs(p.g - bg.g) + std::abs(p.b - bg.b);
            if (d > 0.1f) ++drawn;
        }
    return drawn;
}

}  // namespace test
