// A portrait window keeps 1080 units of width in view (the UI camera's minimum width): every popup's
// frame and buttons, and the loading screen's tip and progress bar, stay inside it. Full-screen
// backdrops and pictures are allowed to run off the sides.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "tests/app/support/app_world.h"

namespace app::test {
namespace {

constexpr float kHalfWidth = 540;

// The sprites under `object` (inactive ones too) whose drawn rectangle crosses x = ±540.
std::vector<std::string> Overflowing(engine::GameObject* object) {
    std::vector<engine::SpriteRenderer*> sprites;
    object->GetComponentsInChildren<engine::SpriteRenderer>(sprites, true);
    std::vector<std::string> out;
    for (auto* sprite : sprites) {
        const float x = sprite->transform().position().x;
        const float half = sprite->DrawSize().x / 2;
        if (std::abs(x) + half > kHalfWidth + 0.5f)
            out.push_back(sprite->gameObject().name() + " spans " + std::to_string(std::abs(x) + half));
    }
    return out;
}

TEST(PortraitFit, ThePopupsAndTheLoadingScreensTipAndBarFitAPortraitWindow) {
    AppWorld w;
    const struct {
        const char* bundle;
        const char* name;
        std::vector<std::string> parts;  // the subtrees that must fit
    } cases[] = {
        {"commonpopup", "ErrorPopup", {"Frame"}},
        {"commonpopup", "ExitPopup", {"Frame"}},
        {"commonpopup", "ChoicePopup", {"Frame"}},
        {"commonpopup", "WaitingPopup", {"Spinner"}},
        {"commonpopup", "NoticePopup", {"Frame"}},
        {"loading", "LoadingScreen",
         {"Loading/Portrait", "Loading/Landscape/TipBack", "Loading/Landscape/Progress", "Loading/Waiting"}},
        {"logo", "Logo", {"Mark"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject* root = w.Instantiate(c.bundle, c.name);
        ASSERT_NE(root, nullptr);
        for (const auto& part : c.parts) {
            engine::GameObject* object = root->Find(part);
            ASSERT_NE(object, nullptr) << part;
            EXPECT_EQ(Overflowing(object), std::vector<std::string>{}) << part;
        }
        w.world.Destroy(root);
        w.Frame();
    }
}

}  // namespace
}  // namespace app::test
