// The loading screen's face: the busy indicator when the song screen has no loading picture for the
// player's country (or its picture is missing), the song's own picture in the layout of the stage's
// orientation, whose bundle then stays open for the stage, and a random tip.
#include <gtest/gtest.h>

#include <zip.h>

#include <filesystem>
#include <random>
#include <set>

#include "content/asset_bundle_mgr.h"
#include "engine/render/image.h"
#include "engine/render/label.h"
#include "engine/render/render_device.h"
#include "engine/render/sprite_renderer.h"
#include "tests/app/frame/scene_mgr_fixture.h"

namespace app::test {
namespace {

// A bundle file: a zip archive of the given entries.
void WriteBundle(const std::filesystem::path& file, const std::vector<std::pair<std::string, std::string>>& entries) {
    int error = 0;
    zip_t* archive = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(archive, nullptr);
    for (const auto& [name, bytes] : entries) {
        // The final 0 tells libzip neither to copy nor to free the bytes, and they are read at
        // zip_close. The loop therefore has to bind the entries by reference; a copy per iteration
        // would be gone by then.
        zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
        ASSERT_GE(zip_file_add(archive, name.c_str(), source, ZIP_FL_OVERWRITE), 0);
    }
    ASSERT_EQ(zip_close(archive), 0);  // reads the buffers, which outlive it
}

std::string PngBytes(const std::filesystem::path& scratch) {
    const auto file = scratch / "picture.png";
    // EXPECT is used because a failed ASSERT returns without a value, which does not compile in a
    // function that returns a string.
    EXPECT_TRUE(engine::SavePng(engine::Image(8, 8, {0.2f, 0.4f, 0.8f, 1}), file.string()).ok());
    return ReadFile(file.string());
}

class LoadingPictureTest : public SceneMgrTest {
protected:
    void SetUp() override {
        SceneMgrTest::SetUp();
        folder = std::filesystem::temp_directory_path() / ("rhythm-frame-test-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(folder);
        content::AssetBundleMgr::SetDatasPath(folder);
        content::AssetBundleMgr::SetExpansionArchive(folder / "expansion.zip");
        bundles = std::make_unique<content::AssetBundleMgr>();
        w.world.set_service<engine::RenderDevice>(&device);
    }
    void TearDown() override {
        // The bundle manager goes first so that it no longer exists when its folder is deleted.
        // Errors from the deletion land in `ec` and do not fail the test.
        bundles.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
        SceneMgrTest::TearDown();
    }
    void ExpectBusyIndicatorInLandscape() {
        EXPECT_TRUE(mgr->waiting->activeSelf());
        EXPECT_FALSE(mgr->mainTexture[0]->activeSelf());
        EXPECT_TRUE(mgr->orientationGO[0]->activeSelf());
        EXPECT_FALSE(mgr->orientationGO[1]->activeSelf());
    }

    std::filesystem::path folder;
    std::unique_ptr<content::AssetBundleMgr> bundles;
    engine::NullRenderDevice device;
};

TEST_F(LoadingPictureTest, TheSongScreenShowsTheBusyIndicatorWithoutAPictureForTheCountry) {
    auto& db = content::DBMgr::Ins();
    mgr->hooks.country = [] { return 1; };
    db.ResourcePathTable.Add("L1", DB::ResourcePath{"L1", 0, "loading_1", ""});
    // The second field is a bit mask of countries, and country 1 needs the bit 1 << 1 = 2. Masks 1
    // and 4 lack it, so those rows count as no rows at all. Mask 3 (2 | 1) has it, but L7 is
    // missing from ResourcePathTable, which holds L1. The last row passes both lookups and fails
    // at the bundle.
    const struct { std::vector<DB::Loading> rows; std::string line; } cases[] = {
        {{}, "!!! SetLoadingImg: tables.Count == 0"},
        {{{"L1", 1 << 0}, {"L1", 1 << 2}}, "!!! SetLoadingImg: tables.Count == 0"},
        {{{"L7", (1 << 1) | (1 << 0)}}, "!!!SetLoadingImg : Not Find Table(ResourcePath) : Key = L7"},
        {{{"L1", 1 << 1}}, ""},  // the row's bundle is not in the expansion archive
    };
    for (const auto& c : cases) {
        db.LoadingTable = c.rows;
        log.clear();
        // No pass runs its change to the end, and a repeated call for the target under way is
        // ignored. Going to Result first makes SelectMusic a new target, so the picture is looked
        // up again with this pass's rows.
        mgr->ChangeScene(STEP::Result);
        mgr->ChangeScene(STEP::SelectMusic);
        ExpectBusyIndicatorInLandscape();
        if (!c.line.empty()) {
            EXPECT_TRUE(Logged(c.line)) << c.line;
        }
    }
    // The change goes on behind the indicator.
    ASSERT_TRUE(Finish());
    EXPECT_EQ(mgr->CurrentSceneStep(), STEP::SelectMusic);
}

TEST_F(LoadingPictureTest, AStageShowsTheSongsPictureAndKeepsItsBundleOpenForTheStage) {
    WriteBundle(folder / "s1_a", {{"s1.png", PngBytes(folder)}, {"s1.bytes", "chart"}});
    // The hook captures `song` by reference, so assigning "s1" later switches the song for the
    // second change. With "s9" the portrait layout is still chosen, but the busy indicator shows
    // instead of a picture.
    std::string song = "s9";  // no bundle
    mgr->hooks.playSongIndex = [&] { return song; };
    mgr->hooks.isPortrait = [] { return true; };
    mgr->ChangeScene(STEP::MainStage_2);
    EXPECT_TRUE(mgr->waiting->activeSelf());
    EXPECT_FALSE(mgr->mainTexture[1]->activeSelf());
    EXPECT_TRUE(mgr->orientationGO[1]->activeSelf());
    ASSERT_TRUE(Finish());

    song = "s1";
    content::Bundle seenByStage;
    mgr->hooks.prepareStage = [&]() -> engine::Routine {
        seenByStage = bundles->LoadMusicBundle(content::AssetBundleMgr::MUSIC_TYPE::Step, "s1");
        co_return;
    };
    mgr->ChangeScene(STEP::MainStage);
    EXPECT_FALSE(mgr->waiting->activeSelf());
    EXPECT_TRUE(mgr->mainTexture[1]->activeSelf());
    EXPECT_NE(mgr->mainTexture[1]->GetComponent<engine::SpriteRenderer>()->texture(), nullptr);
    EXPECT_FALSE(mgr->orientationGO[0]->activeSelf());
    EXPECT_TRUE(mgr->orientationGO[1]->activeSelf());
    // The handle is kept here because the manager's own is null by the end. Comparing it with what
    // the preparation loaded shows that the stage got the bundle opened for the picture rather
    // than a second one.
    const content::Bundle picture = mgr->loadingAsset;
    ASSERT_NE(picture, nullptr);
    EXPECT_FALSE(bundles->HasMusicBundle("s1_a"));  // opened for the picture without caching

    ASSERT_TRUE(Finish());
    EXPECT_EQ(seenByStage, picture);
    EXPECT_FALSE(picture->unloaded());
    EXPECT_TRUE(bundles->HasMusicBundle("s1_a"));
    EXPECT_EQ(mgr->loadingAsset, nullptr);
    EXPECT_FALSE(mgr->mainTexture[1]->activeSelf());
    EXPECT_EQ(mgr->mainTexture[1]->GetComponent<engine::SpriteRenderer>()->texture(), nullptr);
}

TEST_F(LoadingPictureTest, TheTipIsARandomOneOfTheSeventeenInTheShownLayout) {
    std::set<std::string> seen;
    // The targets alternate because a repeated one would be ignored and draw no tip. With 200 even
    // draws from 17 tips, the chance of missing at least one is about 17 * (16/17)^200, roughly 1
    // in 10,000.
    for (int i = 0; i < 200; ++i) {
        mgr->ChangeScene(i % 2 ? STEP::Result : STEP::StageBreak);
        seen.insert(mgr->tip[0]->GetComponent<engine::Label>()->text());
    }
    std::set<std::string> all;
    for (int n = 1; n <= 17; ++n) all.insert("Info_Tip" + std::to_string(n));
    // Equality checks both ways: no tip may be missing, and no number outside 1 to 17 may turn up.
    EXPECT_EQ(seen, all);
}

}  // namespace
}  // namespace app::test
