// The widget gallery built headless with the game's ui atlases, photographed in a landscape and a
// portrait window: every widget is there, inside the window and drawn (not the background colour);
// a held tooltip shows inside the window; the pictures are kept beside the test binary for a look.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/frame/frame_components.h"
#include "app/popup/popup_components.h"
#include "app/program/bundle_content.h"
#include "app/widgets/ui_tooltip_event.h"
#include "app/widgets/ui_tooltip_popup.h"
#include "app/widgets/widget_components.h"
#include "content/asset_bundle_mgr.h"
#include "content/bundle_opener.h"
#include "content/db_mgr.h"
#include "engine/render/host.h"
#include "engine/render/image.h"
#include "engine/render/label.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/camera.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/field.h"
#include "engine/scene/game_object.h"
#include "engine/ui/ui_components.h"
#include "online/game/game_mgr.h"
#include "stage/stage_components.h"
#include "tests/support/template_host.h"

#ifndef RHYTHM_SCREEN_CONTENT
#error "RHYTHM_SCREEN_CONTENT names the built demo content"
#endif

namespace app::test {
namespace {

using ::test::ReadText;

// The common bundles of the demo content, opened at once when asked for.
struct DemoBundles {
    // A load that is finished from the start: IsDone and Progress never change, and the bundle is
    // filled in before the load is handed over. A caller can take Result at once, with no frames
    // to wait for.
    struct Opened : content::BundleLoad {
        content::Bundle bundle;
        bool IsDone() const override { return true; }
        float Progress() const override { return 1; }
        content::Bundle Result() override { return bundle; }
    };
    DemoBundles() {
        // The archive is set on the class, not on one manager, and is in place before the manager
        // below is built.
        content::AssetBundleMgr::SetExpansionArchive(std::filesystem::path(RHYTHM_SCREEN_CONTENT) / "expansion.zip");
        // The bundle is opened inside the call that asks for it, so a slow or failed opening
        // happens there and not in a later frame.
        mgr = std::make_unique<content::AssetBundleMgr>([](const std::string& path, const std::string& name) {
            auto load = std::make_shared<Opened>();
            load->bundle = content::OpenBundleAt(path, name);
            return load;
        });
    }
    // A pointer, so that the manager can be built in the constructor's body after the archive is
    // set. A plain member would be built before the body runs.
    std::unique_ptr<content::AssetBundleMgr> mgr;
};

// Each name must match a child of Cells in the template that holds a Widget and a Caption. A name
// without them is reported as absent, but a cell added to the template goes unchecked until it is
// listed here.
const char* const kCells[] = {"OutlineLabel", "SoundButton", "LabelSoundButton", "TabButton", "ButtonEvent",
                              "EFAnimation", "EFAnimationGo", "TooltipEvent", "GoodsInfo", "NickNameLvInfo",
                              "TimeEvent", "NextButton", "ButtonAnimation", "PlaySound", "ShinyFX"};

// The file name has no folder, so the picture lands in the directory the test runs in.
struct Shot {
    int width, height;
    const char* file;
};

// Pixels around a screen point that differ from the gallery's background.
int DrawnPixelsAround(const engine::Image& image, engine::Vec3 at, int half) {
    // The colour must match the gallery's background. If one is changed without the other, bare
    // background could count as drawn and an empty cell would pass.
    return ::test::DrawnPixelsAround(image, {at.x, at.y}, half, {0.12f, 0.13f, 0.18f, 1});
}

TEST(WidgetGallery, EveryWidgetIsOnScreenInBothOrientations) {
    DemoBundles bundles;
    auto& strings = content::DBMgr::Ins().mStringTable;
    const auto table = engine::Json::parse(ReadText(std::string(RHYTHM_ASSETS_DIR) + "/strings/en.json"));
    // Entries that are not strings are skipped, since reading one as a string would throw. The
    // table is filled once and serves both windows.
    for (const auto& [key, value] : table.items())
        if (value.is_string()) strings.Set(key, value.get<std::string>());

    // Each window gets its own registry, host and game state, while the bundles and the strings
    // are shared. A failed ASSERT in the loop leaves the whole test, so the second window is then
    // not tried.
    for (const Shot& shot : {Shot{1280, 720, "widget_gallery_landscape.png"}, Shot{720, 1280, "widget_gallery_portrait.png"}}) {
        SCOPED_TRACE(shot.file);
        // Declared before the host that uses it, so it is destroyed after the host.
        engine::ComponentRegistry registry;
        engine::RegisterEngineComponents(registry);
        stage::RegisterStageComponents(registry);
        RegisterFrameComponents(registry);
        RegisterPopupComponents(registry);
        RegisterWidgetComponents(registry);
        auto created = ::test::MakeTemplateHost(shot.width, shot.height, registry);
        ASSERT_TRUE(created.ok()) << created.error().message;
        engine::Host& host = **created;

        auto ui = bundles.mgr->LoadAssetBundle("ui");
        ASSERT_TRUE(ui) << "the demo content has no ui bundle";
        // Comparing the whole list with an empty one, instead of its size, puts the entries into
        // the failure message.
        EXPECT_EQ(AddAllAtlases(*ui, host.sprites()), std::vector<std::string>{});

        // The player whose goods and name the displays show.
        online::GameMgr* game = &::test::AddGameState(host.world());
        // The game state is filled before the template is built, so the displays find it when they
        // start. The first amount comes back as "12,345" in the checks below.
        game->MyInfo.Goods = {12345, 80, 3, 1500};
        game->MyInfo.strNick = "Runner";
        game->MyInfo.NickUID = "#4821";
        game->MyInfo.Level = 27;

        const auto added = host.templates().AddFile(
            "WidgetGallery", std::string(RHYTHM_ASSETS_DIR) + "/templates/widgets/WidgetGallery.json");
        ASSERT_TRUE(added.ok()) << added.error().message;
        auto made = host.templates().Find("WidgetGallery")->Instantiate(host.world());
        ASSERT_TRUE(made.ok()) << made.error().message;
        engine::GameObject* root = *made;
        // Gives the new objects two frames to start and settle before their positions are read.
        host.RunFrames(2);

        // Hold the tooltip's widget past its delay.
        auto* camera = root->Find("UICamera")->GetComponent<engine::Camera>();
        engine::GameObject* hold = root->Find("Cells/TooltipEvent/Widget");
        ASSERT_NE(hold, nullptr);
        // The press point is worked out from the widget's place through the camera, so the same
        // code serves both window shapes.
        const engine::Vec3 hold_at = camera->WorldToScreen(hold->transform().position());
        engine::PointerEvent press;
        press.screen = {hold_at.x, hold_at.y};
        // The press goes straight to the component, without a hit test. No release follows, so the
        // tooltip is still up when the picture is taken.
        hold->GetComponent<UITooltipEvent>()->OnPress(true, press);
        host.Advance(1.2);
        auto* tooltip = root->Find("Tooltip")->GetComponent<UITooltipPopup>();
        ASSERT_TRUE(tooltip->shown());

        auto image = host.CaptureFrame();
        ASSERT_TRUE(image.ok()) << image.error().message;
        // Screen points are used below as pixel positions in the picture, which holds only if both
        // have the same size.
        ASSERT_EQ(image->width, shot.width);
        ASSERT_EQ(image->height, shot.height);
        EXPECT_TRUE(engine::SavePng(*image, shot.file).ok());

        // Faults are gathered and compared once at the end, so a single run names every bad cell.
        std::vector<std::string> missing;
        for (const char* cell : kCells) {
            engine::GameObject* widget = root->Find(std::string("Cells/") + cell + "/Widget");
            engine::GameObject* caption = root->Find(std::string("Cells/") + cell + "/Caption");
            if (!widget || !caption || !widget->activeInHierarchy()) {
                missing.push_back(std::string(cell) + " absent");
                continue;
            }
            for (engine::GameObject* part : {widget, caption}) {
                const engine::Vec3 s = camera->WorldToScreen(part->transform().position());
                // A point at x equal to the width is already outside, as the last pixel column is
                // width - 1. The pixels are looked at only for a point inside, and at least 20
                // near it must differ from the background.
                if (s.x < 0 || s.y < 0 || s.x >= shot.width || s.y >= shot.height)
                    missing.push_back(std::string(cell) + "/" + part->name() + " off screen");
                else if (DrawnPixelsAround(*image, s, 8) < 20)
                    missing.push_back(std::string(cell) + "/" + part->name() + " not drawn");
            }
        }
        EXPECT_EQ(missing, std::vector<std::string>{});

        // The tooltip and its backing fit inside the window.
        auto* bg = root->Find("Tooltip/BG")->GetComponent<engine::SpriteRenderer>();
        const engine::Vec3 c = bg->transform().position();
        // Half the drawn size, to step from the centre to the edges. Two opposite corners are
        // enough for an upright rectangle.
        const engine::Vec2 half{bg->DrawSize().x / 2, bg->DrawSize().y / 2};
        for (const engine::Vec3 corner : {engine::Vec3{c.x - half.x, c.y + half.y, c.z}, engine::Vec3{c.x + half.x, c.y - half.y, c.z}}) {
            const engine::Vec3 s = camera->WorldToScreen(corner);
            // Here the far limits are allowed, unlike for the pixels above: a corner is an edge
            // and may lie exactly on the window's border.
            EXPECT_GE(s.x, 0);
            EXPECT_LE(s.x, shot.width);
            EXPECT_GE(s.y, 0);
            EXPECT_LE(s.y, shot.height);
        }
        EXPECT_EQ(root->Find("Tooltip/Text")->GetComponent<engine::Label>()->text(), "Hold a widget to read its tip");
        EXPECT_EQ(root->Find("Cells/GoodsInfo/Widget/Goods0/Value")->GetComponent<engine::Label>()->text(), "12,345");
        // The two spaces come from the format in the string table, so a change to that text has to
        // be repeated here.
        EXPECT_EQ(root->Find("Cells/NickNameLvInfo/Widget/Name")->GetComponent<engine::Label>()->text(), "Runner  Lv.27");
        // The gallery and the game state are removed, and one more frame runs, while the host
        // still exists.
        host.world().Destroy(root);
        host.world().Destroy(&game->gameObject());
        host.RunFrames(1);
    }
}

}  // namespace
}  // namespace app::test
