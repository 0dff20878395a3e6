// The bottom panel built from its template in a small host, filled with a rich player's scores and
// photographed in a landscape and a portrait window (the pictures stay beside the test for a look).
#include "app/select/ui_bottom_info.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/program/bundle_content.h"
#include "app/select/best_score_requests.h"
#include "app/select/best_score_sender.h"
#include "app/select/info_components.h"
#include "app/select/ui_level_info.h"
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
#include "engine/scene/game_object.h"
#include "engine/ui/ui_components.h"
#include "online/game/game_mgr.h"
#include "tests/app/select/sample_songs.h"
#include "tests/support/template_host.h"

#ifndef RHYTHM_SCREEN_CONTENT
#error "RHYTHM_SCREEN_CONTENT names the built demo content"
#endif

namespace app::select::test {
namespace {

using ::test::ReadText;

// One window size to test and the PNG its picture goes to; the name is relative, so it lands in
// the working directory.
struct Shot {
    int width, height;
    const char* file;
};

// A song with six single and three double charts, and a shorter one.
void AddSongs() {
    // The manager is a singleton shared with other tests in the same process, so songs left from
    // earlier are cleared before these two are added.
    auto& db = content::DBMgr::Ins();
    db.SongTable.Clear();
    // The two lists are the single and the double levels: six and three, which makes the nine rows
    // checked later.
    db.SongTable.Add("rich",
                     MakeSong("rich", 0, DB::Song::LOCK_TYPE::None, {2, 5, 8, 11, 14, 17}, {9, 16, 21}));
    db.SongTable.Add("short", MakeSong("short", 0, DB::Song::LOCK_TYPE::None, {3}));
    const auto table = engine::Json::parse(ReadText(std::string(RHYTHM_ASSETS_DIR) + "/strings/en.json"));
    // Entries that are not plain strings are skipped, because get<std::string> would throw on
    // them.
    for (const auto& [key, value] : table.items())
        if (value.is_string()) db.mStringTable.Set(key, value.get<std::string>());
}

// The arrays run in parallel: index 5 is a double chart of level 9 with 990001 points, accuracy
// 98.77 and grade 9. Two things are deliberate inputs for the row checks: single 17 comes last,
// after the doubles, and double 16 has no entry at all.
Data::BestScore RichAnswer() {
    Data::BestScore a;
    a.SongIndex = "rich";
    a.StepType = {0, 0, 0, 0, 0, 1, 1, 0};
    a.StepLevel = {2, 5, 8, 11, 14, 9, 21, 17};
    a.Score = {1000000, 987654, 912300, 845010, 701234, 990001, 655555, 412345};
    a.Accuracy = {100, 99.12f, 96.5f, 91.05f, 84.3f, 98.77f, 80.01f, 66.6f};
    a.Grade = {10, 9, 8, 7, 6, 9, 5, 3};
    a.WorldBestNick = "StarDancer";
    a.WorldBestNickUID = "#0007";
    a.WorldBestScore = 1000000;
    return a;
}

// A minimal scene with the event system, a camera and the panel. It refers to BottomInfo by
// template name, so that template has to be registered before Host is instantiated.
const char kHost[] = R"({ "name": "Host", "components": [ { "type": "UiEventSystem" } ], "children": [
  { "name": "UICamera", "position": [0, 0, -100], "components": [
    { "type": "Camera", "design_height": 1080, "design_min_width": 1080, "clear": true,
      "clear_color": [0.12, 0.13, 0.18, 1] } ] },
  { "name": "BottomInfo", "template": "BottomInfo" } ] })";

TEST(BottomInfoScreen, ARichPlayersScoresInBothOrientations) {
    // The archive path is a static setting, given before the manager is created and asked for the
    // ui bundle.
    content::AssetBundleMgr::SetExpansionArchive(std::filesystem::path(RHYTHM_SCREEN_CONTENT) /
                                                 "expansion.zip");
    content::AssetBundleMgr bundles;
    AddSongs();
    // Each pass builds its own registry, host and game state, so no widget or scale carries over
    // from the landscape window to the portrait one. Only the bundles and the song table are
    // shared.
    for (const Shot& shot :
         {Shot{1280, 720, "bottom_info_1280x720.png"}, Shot{720, 1280, "bottom_info_720x1280.png"}}) {
        SCOPED_TRACE(shot.file);
        engine::ComponentRegistry registry;
        engine::RegisterEngineComponents(registry);
        RegisterWidgetComponents(registry);
        RegisterSelectInfoComponents(registry);
        auto created = ::test::MakeTemplateHost(shot.width, shot.height, registry);
        ASSERT_TRUE(created.ok()) << created.error().message;
        engine::Host& host = **created;
        auto ui = bundles.LoadAssetBundle("ui");
        ASSERT_TRUE(ui) << "the demo content has no ui bundle";
        EXPECT_EQ(AddAllAtlases(*ui, host.sprites()), std::vector<std::string>{});

        online::GameMgr* game = &::test::AddGameState(host.world());
        game->MyInfo.Goods = {123456, 8020, 37, 1500};
        game->MyInfo.strNick = "Runner";
        game->MyInfo.NickUID = "#4821";
        game->MyInfo.Level = 27;
        // The answers are filed straight into the game state, so both songs count as known and the
        // panel can be filled without a server.
        BestScoreSender::StoreBestScore(game->MyBestScoreList, RichAnswer());
        // An answer with no charts still files the song; its chart has no score and the world best
        // stays at 0.
        Data::BestScore shortAnswer;
        shortAnswer.SongIndex = "short";
        BestScoreSender::StoreBestScore(game->MyBestScoreList, shortAnswer);

        ASSERT_TRUE(
            host.templates()
                .AddFile("BottomInfo", std::string(RHYTHM_ASSETS_DIR) + "/templates/select/BottomInfo.json")
                .ok());
        ASSERT_TRUE(host.templates().Add("Host", kHost).ok());
        auto made = host.templates().Find("Host")->Instantiate(host.world());
        ASSERT_TRUE(made.ok()) << made.error().message;
        engine::GameObject* root = *made;
        auto* panel = root->Find("BottomInfo")->GetComponent<UIBottomInfo>();
        ASSERT_NE(panel, nullptr);
        std::string song = "rich";
        // The lambda reads the local by reference, so assigning `song` later changes the panel's
        // current song without wiring it again.
        panel->currentSongIndex = [&song] { return song; };
        int sent = 0;
        // The counter stands where the network sender would be: a request for an unknown song only
        // raises `sent`, and the test itself decides when it ends.
        BestScoreRequests requests(&BestScoreSender::IsKnown, [&sent](const std::string&) { ++sent; });
        engine::Signal<int, int> updateSongInfo;
        panel->Listen(requests.sendPKBestScore, requests.updateBestScore, updateSongInfo);
        host.RunFrames(2);

        // An unknown song: busy, no list.
        requests.SendPKBestScore("unknown");
        EXPECT_EQ(sent, 1);
        EXPECT_TRUE(panel->IsBusy());
        EXPECT_FALSE(root->Find("BottomInfo/ScorePanel/List")->activeSelf());
        // Nothing answers the request, so reporting the failure is what ends the busy state.
        requests.OnFailed("unknown");
        EXPECT_FALSE(panel->IsBusy());

        // The first number is a zero-based position and the second the song count, so 4 and 37 are
        // shown as "(5/37)".
        updateSongInfo.Emit(4, 37);
        requests.SendPKBestScore("rich");
        host.Advance(1.5);  // past the first size check
        EXPECT_EQ(root->Find("BottomInfo/Bar/Position")->GetComponent<engine::Label>()->text(), "(5/37)");
        EXPECT_EQ(root->Find("BottomInfo/ScorePanel/WorldBest/Score")->GetComponent<engine::Label>()->text(),
                  "1,000,000");
        EXPECT_EQ(root->Find("BottomInfo/ScorePanel/WorldBest/Nick")->GetComponent<engine::Label>()->text(),
                  "StarDancer");
        // Asserted, not just expected, because the checks below index up to row 7.
        ASSERT_EQ(panel->rows().size(), 9u);
        // Single charts first, in the table's level order; the double charts after.
        std::vector<std::string> levels;
        for (UILevelInfo* row : panel->rows()) {
            EXPECT_TRUE(row->gameObject().activeSelf());
            levels.push_back(row->level->GetComponent<engine::Label>()->text());
        }
        // The order comes from the song table and not from the answer: single 17 is the answer's
        // last entry but the sixth row.
        EXPECT_EQ(levels, (std::vector<std::string>{"2", "5", "8", "11", "14", "17", "9", "16", "21"}));
        EXPECT_EQ(panel->rows()[0]->grade->GetComponent<engine::SpriteRenderer>()->sprite(), "score_sss");
        EXPECT_EQ(panel->rows()[1]->accuracy->GetComponent<engine::Label>()->text(), "99.12%");
        EXPECT_EQ(panel->rows()[7]->score->GetComponent<engine::Label>()->text(),
                  "0");  // a double chart never played
        // Row 7 is double 16. The answer's 17 must not be mistaken for it, and its missing entry
        // shows as score 0 with the "new" grade.
        EXPECT_EQ(panel->rows()[7]->grade->GetComponent<engine::SpriteRenderer>()->sprite(), "score_new");
        EXPECT_EQ(root->Find("BottomInfo/Bar/Goods/Goods0/Value")->GetComponent<engine::Label>()->text(),
                  "123,456");

        // The picture is taken while the nine rows of "rich" are up, before the short song
        // replaces them.
        auto image = host.CaptureFrame();
        ASSERT_TRUE(image.ok()) << image.error().message;
        EXPECT_TRUE(engine::SavePng(*image, shot.file).ok());

        // The score panel lies inside the window; the bar spans it along the bottom edge, with what it
        // holds inside.
        auto* camera = root->Find("UICamera")->GetComponent<engine::Camera>();
        // Gives the top left and bottom right of a sprite in window pixels. It takes the object's
        // position as the sprite's centre. World y grows upwards and window y downwards, so the
        // top left is at +half.y in the world.
        auto corners = [&](const char* path) {
            auto* backing = root->Find(path)->GetComponent<engine::SpriteRenderer>();
            const engine::Vec3 c = backing->transform().position();
            const engine::Vec2 half{backing->DrawSize().x / 2, backing->DrawSize().y / 2};
            return std::pair{camera->WorldToScreen({c.x - half.x, c.y + half.y, c.z}),
                             camera->WorldToScreen({c.x + half.x, c.y - half.y, c.z})};
        };
        const auto [panelTopLeft, panelBottomRight] = corners("BottomInfo/ScorePanel");
        EXPECT_GE(panelTopLeft.x, 0);
        EXPECT_GE(panelTopLeft.y, 0);
        EXPECT_LE(panelBottomRight.x, shot.width);
        EXPECT_LE(panelBottomRight.y, shot.height);
        const auto [barTopLeft, barBottomRight] = corners("BottomInfo/Bar");
        // The bar may overhang the sides but must not leave a gap, hence at most 0 on the left and
        // at least the window width on the right.
        EXPECT_LE(barTopLeft.x, 0);
        EXPECT_GE(barBottomRight.x, shot.width);
        EXPECT_NEAR(barBottomRight.y, shot.height, 2);
        // Window y grows downwards, so "above the bar" means a smaller y; one pixel is allowed for
        // rounding.
        EXPECT_GE(barTopLeft.y, panelBottomRight.y - 1);  // the panel stands clear of the bar
        for (const char* path : {"BottomInfo/Bar/Position", "BottomInfo/Bar/NickNameLv/Name",
                                 "BottomInfo/Bar/Goods/Goods0", "BottomInfo/Bar/Goods/Goods3"}) {
            // Only the object's position is tested here, not the extent of its text or sprite.
            const engine::Vec3 at = camera->WorldToScreen(root->Find(path)->transform().position());
            EXPECT_TRUE(at.x > 0 && at.x < shot.width && at.y > barTopLeft.y && at.y < shot.height) << path;
        }

        // A song with fewer charts hides the rows left over.
        song = "short";
        // No frame runs between this call and the checks, so for a known song the panel has to
        // refresh within the call itself.
        requests.SendPKBestScore("short");
        int active = 0;
        for (UILevelInfo* row : panel->rows()) active += row->gameObject().activeSelf() ? 1 : 0;
        EXPECT_EQ(active, 1);
        EXPECT_EQ(root->Find("BottomInfo/ScorePanel/WorldBest/Score")->GetComponent<engine::Label>()->text(),
                  "0");

        // The panel and the game state go first, with a frame to finish the removal, while
        // `requests`, `updateSongInfo` and `song` are still alive. Those locals were declared
        // after the host and are destroyed before it, so leaving the panel to the host would let
        // it outlive what it is connected to.
        host.world().Destroy(root);
        host.world().Destroy(&game->gameObject());
        host.RunFrames(1);
    }
    // The singleton outlives the test, so its songs are removed for whichever test runs next.
    content::DBMgr::Ins().SongTable.Clear();
}

}  // namespace
}  // namespace app::select::test
