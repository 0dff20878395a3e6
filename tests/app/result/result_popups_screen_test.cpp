// The result popups and grade effects photographed with the game's ui atlas in a landscape and a
// portrait window, the popups at half size side by side (their dims hidden) and three grade effects
// in mid-burst under their grade sprites: every title, slot and close control is inside the window and
// drawn. The pictures are kept beside the test binary for a look.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/frame/frame_components.h"
#include "app/popup/popup_components.h"
#include "app/program/bundle_content.h"
#include "app/result/result_popup_components.h"
#include "app/result/result_reward_popup.h"
#include "app/result/ui_best_score_popup.h"
#include "app/result/ui_level_up_popup.h"
#include "app/result/ui_sss_reward_popup.h"
#include "app/widgets/widget_components.h"
#include "content/asset_bundle_mgr.h"
#include "content/bundle_opener.h"
#include "content/db_mgr.h"
#include "engine/render/host.h"
#include "engine/render/image.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/ui_components.h"
#include "stage/stage_components.h"
#include "tests/support/template_host.h"

#ifndef RHYTHM_SCREEN_CONTENT
#error "RHYTHM_SCREEN_CONTENT names the built demo content"
#endif

namespace app::test {
namespace {

// Opens the demo bundles at once instead of in the background: each load the manager asks for
// comes back as an Opened that already holds its bundle, so the test can use the result of
// LoadAssetBundle on the next line, without running frames.
struct DemoBundles {
    struct Opened : content::BundleLoad {
        content::Bundle bundle;
        bool IsDone() const override { return true; }
        float Progress() const override { return 1; }
        content::Bundle Result() override { return bundle; }
    };
    DemoBundles() {
        // The archive path is a static setting of the manager's class, so it is put in place
        // before the manager is made and before any load can need it.
        content::AssetBundleMgr::SetExpansionArchive(std::filesystem::path(RHYTHM_SCREEN_CONTENT) / "expansion.zip");
        mgr = std::make_unique<content::AssetBundleMgr>([](const std::string& path, const std::string& name) {
            auto load = std::make_shared<Opened>();
            // The bundle is filled in before the load is returned; IsDone answers true from the
            // start and relies on this order.
            load->bundle = content::OpenBundleAt(path, name);
            return load;
        });
    }
    std::unique_ptr<content::AssetBundleMgr> mgr;
};

// The order matters: the test picks popups by index, 2 to 4 for the item slots, 3 and 4 for the
// reward lists and 5 for the level. The grid also counts six entries, so a new name needs changes
// there.
const char* const kPopups[] = {"MyBestScorePopup", "WorldBestScorePopup", "SSSRewardPopup",
                               "RewardPopup",      "AddRewardPopup",      "LevelUpPopup"};
// Each suffix names both a template, "ef_sss", and the sprite drawn with it, "grade_sss". The loop
// that places them counts three.
const char* const kEffects[] = {"sss", "aaa", "b"};

struct Shot {
    int width, height, columns;
    float scale;
    const char* file;
};

TEST(ResultPopupsScreen, EveryPopupAndGradeEffectIsDrawnInBothOrientations) {
    DemoBundles bundles;
    // The manager is one object for the whole process, so it is released before this test fills it
    // and again at the end, to keep these strings and cheers apart from other tests.
    content::DBMgr::Release();
    auto& db = content::DBMgr::Ins();
    const auto table = engine::Json::parse(::test::ReadText(std::string(RHYTHM_ASSETS_DIR) + "/strings/en.json"));
    for (const auto& [key, value] : table.items())
        if (value.is_string()) db.mStringTable.Set(key, value.get<std::string>());
    Utility::OrderedMap<std::int32_t, DB::Cheer> doubling;
    // The key 1 is the number given to set_SSSReward below; the two must stay equal for a lookup
    // by that setting to find this cheer.
    doubling.Add(1, DB::Cheer{2, 0});
    db.CheerTable.Add(UISSSRewardPopup::kSSSRewardCheerGroup, doubling);

    for (const Shot& shot : {Shot{1280, 720, 3, 0.5f, "result_popups_1280x720.png"},
                             Shot{720, 1280, 2, 0.55f, "result_popups_720x1280.png"}}) {
        SCOPED_TRACE(shot.file);
        engine::ComponentRegistry registry;
        engine::RegisterEngineComponents(registry);
        stage::RegisterStageComponents(registry);
        RegisterFrameComponents(registry);
        RegisterPopupComponents(registry);
        RegisterWidgetComponents(registry);
        RegisterResultPopupComponents(registry);
        auto created = ::test::MakeTemplateHost(shot.width, shot.height, registry);
        ASSERT_TRUE(created.ok()) << created.error().message;
        engine::Host& host = **created;
        auto ui = bundles.mgr->LoadAssetBundle("ui");
        ASSERT_TRUE(ui) << "the demo content has no ui bundle";
        // Comparing with an empty list instead of checking a size makes a failure print the
        // entries themselves.
        EXPECT_EQ(AddAllAtlases(*ui, host.sprites()), std::vector<std::string>{});

        online::GameMgr* game = &::test::AddGameState(host.world());
        // The answer is filled before any popup is made or shown, so the numbers are there
        // whichever of the two reads them.
        auto& answer = game->ReceiveResultData;
        answer.Grade = 10;
        answer.MyBestScore = 987654;
        answer.MyBestAccuracy = 98.75f;
        answer.MyBestGrade = 9;
        answer.WorldBestScore = 1000000;
        answer.WorldBestAccuracy = 100;
        answer.SSSReward = 40;
        answer.AddExp = 1250;
        answer.AddShoes = 3;
        // Both drops get a type because Item1 and Item2 of the drop popup are both checked below,
        // and a second drop counts only when there is a first.
        answer.Drop1MainType = 3;
        answer.Drop1SubType = "s002";
        answer.Drop1Value = 1;
        answer.Drop2MainType = 1;
        answer.Drop2Value = 20;
        game->PlaySettingInfo.set_SSSReward(1);

        const std::string dir = std::string(RHYTHM_ASSETS_DIR) + "/templates/";
        for (const char* name : {"RewardInfo"}) ASSERT_TRUE(host.templates().AddFile(name, dir + "result/" + name + ".json").ok());
        for (const char* name : kPopups) {
            const auto added = host.templates().AddFile(name, dir + "result/" + name + ".json");
            ASSERT_TRUE(added.ok()) << added.error().message;
        }
        for (const char* suffix : kEffects) {
            const std::string name = std::string("ef_") + suffix;
            ASSERT_TRUE(host.templates().AddFile(name, dir + name + "/" + name + ".json").ok());
        }
        // The clear colour must stay the same as the one handed to DrawnPixelsAround below, which
        // tells drawn pixels from the background by it.
        const auto scene = host.templates().Add("Screen", R"({ "name": "Screen",
            "components": [ { "type": "UiEventSystem" } ],
            "children": [
              { "name": "UICamera", "position": [0, 0, -100],
                "components": [ { "type": "Camera", "design_height": 1080, "design_min_width": 1080,
                                  "clear": true, "clear_color": [0.12, 0.13, 0.18, 1] } ] },
              { "name": "Cells" } ] })");
        ASSERT_TRUE(scene.ok()) << scene.error().message;
        auto made = host.templates().Find("Screen")->Instantiate(host.world());
        ASSERT_TRUE(made.ok()) << made.error().message;
        engine::GameObject* root = *made;
        engine::GameObject* cells = root->Find("Cells");
        auto* camera = root->Find("UICamera")->GetComponent<engine::Camera>();

        // The popups in a grid of `columns`, the effects in a row below them.
        const float cellW = 880 * shot.scale, cellH = 560 * shot.scale;
        // Division rounded up: six popups make 2 rows in 3 columns and 3 rows in 2 columns.
        const int rows = (6 + shot.columns - 1) / shot.columns;
        // Centres the rows and the effect strip together on y = 0. In landscape the rows take 560
        // units and the strip 150, so the first row's centre is 710 / 2 - 140 = 215.
        const float top = (rows * cellH + 300 * shot.scale) / 2 - cellH / 2;
        std::vector<engine::GameObject*> popups;
        for (int i = 0; i < 6; ++i) {
            engine::GameObject* cell = host.world().CreateObject(kPopups[i], cells);
            const int col = i % shot.columns, row = i / shot.columns;
            // Columns are spread evenly around x = 0: with three they sit at -440, 0 and 440, with
            // two at -242 and 242.
            cell->transform().set_localPosition({(col - (shot.columns - 1) / 2.0f) * cellW, top - row * cellH, 0});
            cell->transform().set_localScale({shot.scale, shot.scale, 1});
            auto popup = host.templates().Find(kPopups[i])->Instantiate(host.world(), cell);
            ASSERT_TRUE(popup.ok()) << popup.error().message;
            (*popup)->Find("Dim")->SetActive(false);
            popups.push_back(*popup);
        }
        // The reward popups share one component and differ only by the list they are told to show,
        // so Set comes before Show.
        popups[3]->GetComponent<ResultRewardPopup>()->Set(ResultRewardPopup::kEarned);
        popups[4]->GetComponent<ResultRewardPopup>()->Set(ResultRewardPopup::kDrops);
        popups[5]->GetComponent<UILevelUPPopup>()->Set(10);
        for (engine::GameObject* p : popups) {
            // GetComponent gives null for a component the popup lacks, so one loop can serve all
            // the kinds.
            if (auto* best = p->GetComponent<UIBestScorePopup>()) best->Show();
            if (auto* sss = p->GetComponent<UISSSRewardPopup>()) sss->Show();
            if (auto* reward = p->GetComponent<ResultRewardPopup>()) reward->Show();
            if (auto* level = p->GetComponent<UILevelUPPopup>()) level->Show();
        }
        std::vector<engine::GameObject*> grades;
        for (int i = 0; i < 3; ++i) {
            engine::GameObject* grade = host.world().CreateObject(std::string("grade_") + kEffects[i], cells);
            // The row's centre lies 150 scaled units under the last row's lower edge, and z = -5
            // brings it nearer to the camera at z = -100.
            grade->transform().set_localPosition({(i - 1) * 330.0f, top - rows * cellH + cellH / 2 - 150 * shot.scale, -5});
            grade->transform().set_localScale({shot.scale, shot.scale, 1});
            auto* sprite = grade->AddComponent<engine::SpriteRenderer>();
            sprite->set_sprite(std::string("grade_") + kEffects[i]);
            sprite->order = 4;
            ASSERT_TRUE(host.templates().Find(std::string("ef_") + kEffects[i])->Instantiate(host.world(), grade).ok());
            grades.push_back(grade);
        }
        host.Advance(0.5);

        auto image = host.CaptureFrame();
        ASSERT_TRUE(image.ok()) << image.error().message;
        EXPECT_TRUE(engine::SavePng(*image, shot.file).ok());

        // Problems are gathered in a list so that one run names every bad part, not just the
        // first.
        std::vector<std::string> missing;
        auto check = [&](engine::GameObject* part, const std::string& what) {
            if (!part || !part->activeInHierarchy()) {
                missing.push_back(what + " absent");
                return;
            }
            // Only the part's centre is tested. The bounds come first, so pixels are counted just
            // for points inside the picture, and fewer than 20 drawn ones near the point is a
            // failure.
            const engine::Vec3 s = camera->WorldToScreen(part->transform().position());
            if (s.x < 0 || s.y < 0 || s.x >= shot.width || s.y >= shot.height)
                missing.push_back(what + " off screen");
            else if (::test::DrawnPixelsAround(*image, {s.x, s.y}, 6, {0.12f, 0.13f, 0.18f, 1}) < 20)
                missing.push_back(what + " not drawn");
        };
        for (engine::GameObject* p : popups)
            for (const char* part : {"Body/Title/Text", "Body/Close", "Body"}) check(p->Find(part), p->name() + "/" + part);
        for (engine::GameObject* p : {popups[2], popups[3], popups[4]})
            for (const char* part : {"Body/Item1/bg", "Body/Item2/bg"}) check(p->Find(part), p->name() + "/" + part);
        for (engine::GameObject* g : grades) check(g, g->name());
        EXPECT_EQ(missing, std::vector<std::string>{});

        host.world().Destroy(root);
        // The game state is not a child of the screen and needs its own Destroy; the frame after
        // it runs while the host is still alive.
        host.world().Destroy(&game->gameObject());
        host.RunFrames(1);
    }
    content::DBMgr::Release();
}

}  // namespace
}  // namespace app::test
