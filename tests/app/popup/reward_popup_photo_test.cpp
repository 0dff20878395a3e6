// The reward popup with the game's ui atlases, photographed in a landscape and a portrait window (the
// pictures stay beside the test for a look): a goods reward with its sprite and text inside the window.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/popup/popup_components.h"
#include "app/popup/ui_reward_popup.h"
#include "app/program/bundle_content.h"
#include "content/asset_bundle_mgr.h"
#include "content/db_mgr.h"
#include "engine/codec/json_record.h"
#include "engine/render/host.h"
#include "engine/render/image.h"
#include "engine/scene/camera.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"
#include "engine/ui/ui_components.h"
#include "tests/support/template_host.h"

#ifndef RHYTHM_SCREEN_CONTENT
#error "RHYTHM_SCREEN_CONTENT names the built demo content"
#endif

namespace {

// The scene around the popup: an event system at the root, a camera that keeps at least 1080 units
// of width in view, and the popup itself. The popup is pulled in by template name, so a template
// called "RewardPopup" must be registered before this one is instantiated.
const char kHost[] = R"({ "name": "Host", "components": [ { "type": "UiEventSystem" } ], "children": [
  { "name": "UICamera", "position": [0, 0, -100], "components": [
    { "type": "Camera", "design_height": 1080, "design_min_width": 1080, "clear": true,
      "clear_color": [0.12, 0.13, 0.18, 1] } ] },
  { "name": "RewardPopup", "template": "RewardPopup" } ] })";

TEST(RewardPopupPhoto, AGoodsRewardInBothOrientations) {
    // Set before the manager is asked for the ui bundle, which comes from this archive.
    content::AssetBundleMgr::SetExpansionArchive(std::filesystem::path(RHYTHM_SCREEN_CONTENT) /
                                                 "expansion.zip");
    content::AssetBundleMgr bundles;
    content::DBMgr::Release();
    const auto table =
        engine::Json::parse(::test::ReadText(std::string(RHYTHM_ASSETS_DIR) + "/strings/en.json"));
    // Only string values are copied; entries of another kind in the file are passed over.
    for (const auto& [key, value] : table.items())
        if (value.is_string()) content::DBMgr::Ins().mStringTable.Set(key, value.get<std::string>());

    const struct {
        int width, height;
        const char* file;
    } shots[] = {{1280, 720, "reward_popup_1280x720.png"}, {720, 1280, "reward_popup_720x1280.png"}};
    for (const auto& shot : shots) {
        SCOPED_TRACE(shot.file);
        // Each shot builds its own registry and host, because the window size is given when the
        // host is made.
        engine::ComponentRegistry registry;
        engine::RegisterEngineComponents(registry);
        app::RegisterPopupComponents(registry);
        auto created = ::test::MakeTemplateHost(shot.width, shot.height, registry);
        ASSERT_TRUE(created.ok()) << created.error().message;
        // The result holds a pointer to the host, hence the two dereferences. The reference is
        // good until the end of this loop step.
        engine::Host& host = **created;
        auto ui = bundles.LoadAssetBundle("ui");
        ASSERT_TRUE(ui) << "the demo content has no ui bundle";
        // The atlases are added before the scene is instantiated, so the popup's sprites are there
        // to be found.
        EXPECT_EQ(app::AddAllAtlases(*ui, host.sprites()), std::vector<std::string>{});
        ASSERT_TRUE(host.templates()
                        .AddFile("RewardPopup",
                                 std::string(RHYTHM_ASSETS_DIR) + "/templates/commonpopup/RewardPopup.json")
                        .ok());
        ASSERT_TRUE(host.templates().Add("Host", kHost).ok());
        auto made = host.templates().Find("Host")->Instantiate(host.world());
        ASSERT_TRUE(made.ok()) << made.error().message;
        engine::GameObject* root = *made;
        auto* popup = root->Find("RewardPopup")->GetComponent<app::UIRewardPopup>();
        ASSERT_NE(popup, nullptr);
        host.RunFrames(1);
        popup->Open({2, "", 1500, 2}, nullptr);
        host.Advance(1.0);  // past the tweens

        auto image = host.CaptureFrame();
        ASSERT_TRUE(image.ok()) << image.error().message;
        // The name has no folder, so the picture lands in the working directory, and the next run
        // replaces it.
        EXPECT_TRUE(engine::SavePng(*image, shot.file).ok());
        auto* camera = root->Find("UICamera")->GetComponent<engine::Camera>();
        for (const char* path :
             {"RewardPopup/Body/Item/Icon", "RewardPopup/Body/Count", "RewardPopup/Body/Close"}) {
            // Maps the part's position to window pixels. In the portrait shot, for example, x must
            // lie between 0 and 720 and y between 0 and 1280. This checks the position alone, not
            // how far the part reaches around it.
            const engine::Vec3 at = camera->WorldToScreen(root->Find(path)->transform().position());
            EXPECT_TRUE(at.x > 0 && at.x < shot.width && at.y > 0 && at.y < shot.height) << path;
            // The colour repeats clear_color in kHost and has to change with it: otherwise plain
            // background could count as drawn and the check would pass on an empty picture.
            EXPECT_GT(::test::DrawnPixelsAround(*image, {at.x, at.y}, 20, {0.12f, 0.13f, 0.18f, 1}), 0)
                << path;
        }
        host.world().Destroy(root);
        host.RunFrames(1);
    }
    // The string table outlives the test, so it is released for whichever test comes next.
    content::DBMgr::Release();
}

}  // namespace
