// The result popups' templates in a stepped world: the reward slot first (the popups nest it), then
// every popup of the "result" bundle and the grade effects, with the game state they read.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "app/result/result_popup_components.h"
#include "engine/render/label.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/template.h"
#include "online/game/game_mgr.h"
#include "tests/app/support/app_world.h"
#include "tests/support/template_host.h"

namespace app::test {

// These names are both the files loaded from the "result" bundle and the cases of the shared close
// test, so a popup added here is loaded and tested by that alone.
inline const char* const kResultPopups[] = {"MyBestScorePopup", "WorldBestScorePopup", "SSSRewardPopup",
                                            "RewardPopup",      "AddRewardPopup",      "LevelUpPopup"};
// Unlike the popups, an effect lives in a bundle of its own name. The tests cut the first three
// characters, "ef_", to get the sprite suffix.
inline const char* const kGradeEffects[] = {"ef_sss", "ef_ss", "ef_s", "ef_aaa", "ef_aa",
                                            "ef_a",   "ef_b",  "ef_c", "ef_d",   "ef_f"};

// Member order matters: library is built from w.registry, so w must come first. The game pointer
// is set last, by the constructor.
struct ResultPopupWorld {
    AppWorld w;
    engine::TemplateLibrary library{w.registry};
    online::GameMgr* game = nullptr;

    // Components are registered before any template is added, since the library works from the
    // same registry.
    ResultPopupWorld() {
        RegisterResultPopupComponents(w.registry);
        Add("result", "RewardInfo");
        for (const char* name : kResultPopups) Add("result", name);
        for (const char* name : kGradeEffects) Add(name, name);
        game = &::test::AddGameState(w.world);
    }
    // Add("result", "LevelUpPopup") reads templates/result/LevelUpPopup.json under the assets
    // directory. A failed load is recorded and the rest still load.
    void Add(const std::string& bundle, const std::string& name) {
        const auto added = library.AddFile(name, std::string(RHYTHM_ASSETS_DIR) + "/templates/" + bundle + "/" + name + ".json");
        EXPECT_TRUE(added.ok()) << name << ": " << (added.ok() ? "" : added.error().message);
    }
    // Returns null after recording the failure, so callers assert on the result before using it.
    engine::GameObject* Make(const std::string& name, engine::GameObject* parent = nullptr) {
        const engine::Template* t = library.Find(name);
        EXPECT_NE(t, nullptr) << name;
        if (!t) return nullptr;
        auto made = t->Instantiate(w.world, parent);
        EXPECT_TRUE(made.ok()) << name << ": " << (made.ok() ? "" : made.error().message);
        return made.ok() ? *made : nullptr;
    }
};

// A missing object or label gives a text naming the path, so the comparison fails readably and
// nothing null is dereferenced.
inline std::string TextAt(engine::GameObject* root, const std::string& path) {
    auto* object = root ? root->Find(path) : nullptr;
    auto* label = object ? object->GetComponent<engine::Label>() : nullptr;
    return label ? label->text() : "<no label " + path + ">";
}

// Same approach as TextAt, for the sprite name.
inline std::string SpriteAt(engine::GameObject* root, const std::string& path) {
    auto* object = root ? root->Find(path) : nullptr;
    auto* sprite = object ? object->GetComponent<engine::SpriteRenderer>() : nullptr;
    return sprite ? sprite->sprite() : "<no sprite " + path + ">";
}

// A missing object counts as hidden, and so does an active one under an inactive parent.
inline bool ShownAt(engine::GameObject* root, const std::string& path) {
    auto* object = root ? root->Find(path) : nullptr;
    return object && object->activeInHierarchy();
}

}  // namespace app::test
