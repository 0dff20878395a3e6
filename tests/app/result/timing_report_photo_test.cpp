// The timing report with the game's ui atlases, photographed in a landscape and a portrait window (the
// pictures stay beside the test for a look): a somewhat late play with its offer, every part inside the
// window and drawn.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "app/popup/popup_components.h"
#include "app/program/bundle_content.h"
#include "app/result/timing_components.h"
#include "app/result/ui_timing_report.h"
#include "chart/memory_preference_store.h"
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

// Lays the report's real template under a bare host with a camera and an event system, feeds it
// generated taps and checks where its parts land on the screen, once per window shape. The report
// is nested here by template name, so TimingReport.json has to be added to the host's templates
// before Host is instantiated.
const char kHost[] = R"({ "name": "Host", "components": [ { "type": "UiEventSystem" } ], "children": [
  { "name": "UICamera", "position": [0, 0, -100], "components": [
    { "type": "Camera", "design_height": 1080, "design_min_width": 1080, "clear": true,
      "clear_color": [0.12, 0.13, 0.18, 1] } ] },
  { "name": "TimingReport", "template": "TimingReport" } ] })";

// 240 taps about 14 ms late, spread like a real player's.
stage::TimingErrors LatePlay() {
    // The fixed seed repeats the same taps for both windows. With a deviation of 18 ms over 240
    // taps the mean strays only about 1.2 ms from 14, well clear of the 5 ms below which no offset
    // is offered.
    std::mt19937 random(7);
    std::normal_distribution<float> error(14, 18);
    stage::TimingErrorCounter counter;
    for (int i = 0; i < 240; ++i) counter.Add(error(random));
    return counter.Result();
}

TEST(TimingReportPhoto, ALatePlayWithTheOfferInBothOrientations) {
    content::AssetBundleMgr::SetExpansionArchive(std::filesystem::path(RHYTHM_SCREEN_CONTENT) /
                                                 "expansion.zip");
    content::AssetBundleMgr bundles;
    // Drops strings an earlier test in the process may have left, so the labels read only the
    // table loaded below.
    content::DBMgr::Release();
    const auto table =
        engine::Json::parse(::test::ReadText(std::string(RHYTHM_ASSETS_DIR) + "/strings/en.json"));
    // Entries that are not strings are skipped, since get<std::string> would fail on them.
    for (const auto& [key, value] : table.items())
        if (value.is_string()) content::DBMgr::Ins().mStringTable.Set(key, value.get<std::string>());
    // The setting writes through to this store, so the store is declared first and outlives it. No
    // offer is applied here, so both windows see the same timing.
    Utility::MemoryPreferenceStore store;
    Data::PlaySetting setting(store);

    const struct {
        int width, height;
        const char* file;
    } shots[] = {{1280, 720, "timing_report_1280x720.png"}, {720, 1280, "timing_report_720x1280.png"}};
    for (const auto& shot : shots) {
        SCOPED_TRACE(shot.file);
        // Declared before the host so that it is destroyed after it. The component types have to
        // be registered before a template naming them is instantiated.
        engine::ComponentRegistry registry;
        engine::RegisterEngineComponents(registry);
        app::RegisterPopupComponents(registry);
        app::RegisterTimingReportComponents(registry);
        auto created = ::test::MakeTemplateHost(shot.width, shot.height, registry);
        ASSERT_TRUE(created.ok()) << created.error().message;
        engine::Host& host = **created;
        auto ui = bundles.LoadAssetBundle("ui");
        ASSERT_TRUE(ui) << "the demo content has no ui bundle";
        // Comparing with an empty list, not just testing for emptiness, makes a failure print the
        // returned names.
        EXPECT_EQ(app::AddAllAtlases(*ui, host.sprites()), std::vector<std::string>{});
        ASSERT_TRUE(host.templates()
                        .AddFile("TimingReport",
                                 std::string(RHYTHM_ASSETS_DIR) + "/templates/result/TimingReport.json")
                        .ok());
        ASSERT_TRUE(host.templates().Add("Host", kHost).ok());
        auto made = host.templates().Find("Host")->Instantiate(host.world());
        ASSERT_TRUE(made.ok()) << made.error().message;
        engine::GameObject* root = *made;
        auto* report = root->Find("TimingReport")->GetComponent<app::UITimingReport>();
        ASSERT_NE(report, nullptr);
        host.RunFrames(1);
        report->Show(LatePlay(), &setting);
        // The offer's two buttons are among the parts checked below, so a play without an offer
        // would make those checks pointless.
        ASSERT_TRUE(report->offer().has_value());
        host.RunFrames(2);

        auto image = host.CaptureFrame();
        ASSERT_TRUE(image.ok()) << image.error().message;
        EXPECT_TRUE(engine::SavePng(*image, shot.file).ok());
        auto* camera = root->Find("UICamera")->GetComponent<engine::Camera>();
        // Bar33 is centred on (33 - 30) * 5 = +15 ms, the bin from 12.5 to 17.5 ms that holds the
        // mean of 14. Only each part's position is tested, not its full extent.
        for (const char* path : {"TimingReport/Panel/Histogram/Bar33", "TimingReport/Panel/Histogram/Early",
                                 "TimingReport/Panel/Histogram/Late", "TimingReport/Panel/Mean",
                                 "TimingReport/Panel/Offer/Apply", "TimingReport/Panel/Offer/No"}) {
            engine::GameObject* part = root->Find(path);
            ASSERT_NE(part, nullptr) << path;
            const engine::Vec3 at = camera->WorldToScreen(part->transform().position());
            EXPECT_TRUE(at.x > 0 && at.x < shot.width && at.y > 0 && at.y < shot.height) << path;
        }
        // The panel's edges lie inside the window.
        for (float x : {-480.0f, 480.0f}) {
            // The edges are fixed world positions, 960 units apart, against the camera's
            // design_min_width of 1080; the narrow portrait window is the tighter case.
            const engine::Vec3 edge = camera->WorldToScreen({x, 0, 0});
            EXPECT_TRUE(edge.x >= 0 && edge.x <= shot.width) << x;
        }
        // The frame after Destroy lets the removal finish while the host is still alive.
        host.world().Destroy(root);
        host.RunFrames(1);
    }
    content::DBMgr::Release();
}

}  // namespace
