// The two popups made from assets/templates/musicdownload/: the size, the answers (Enter is OK, the back
// key Cancel), and the batch run against the HTTPS content server on 127.0.0.1.
#include <fstream>
#include <sstream>

#include "content/asset_bundle_mgr.h"
#include "content/db_mgr.h"
#include "content/music_download/music_download_components.h"
#include "content/music_download/ui_music_download_popup.h"
#include "content/music_download/ui_total_music_download_popup.h"
#include "content/patch/patch_progress.h"
#include "engine/render/fill_image.h"
#include "engine/render/label.h"
#include "engine/scene/template.h"
#include "engine/ui/focus_group.h"
#include "engine/ui/ui_components.h"
#include "tests/content/patch/patch_fixture.h"

namespace patch_test {
namespace {

// Builds the two download popups from their JSON templates in a stepped world and answers them as
// a player would, with a local HTTPS server supplying the bundles. SetUp points the shared data
// path and the batch popup's static settings at this test's folder and server before the world is
// made. A test then serves songs, instantiates a template, fills in the hooks, opens the popup and
// steps frames until the labels or the outcome can be read. TearDown puts the shared state back,
// so the next test starts from defaults.
class MusicDownloadPopupTest : public PatchTest {
protected:
    void SetUp() override {
        PatchTest::SetUp();
        fs::create_directories(Datas());
        content::AssetBundleMgr::SetDatasPath(Datas());
        // The song lists are reached through the shared DBMgr::Ins(), so it is released before and
        // after each test to keep one test's records out of the next.
        content::DBMgr::Release();
        // The settings are static and outlive each popup, so they go back to defaults before this
        // test's values are put in.
        content::UITotalMusicDownloadPopup::settings = {};
        content::UITotalMusicDownloadPopup::settings.http.caFile = server_->ca();
        content::UITotalMusicDownloadPopup::settings.http.finishWithinStep = true;
        world_ = std::make_unique<test::SteppedWorld>(test::WorldOptions{
            .components = {&engine::RegisterEngineComponents, &content::RegisterMusicDownloadComponents}});
    }
    void TearDown() override {
        // The world goes first, so its popups are gone before the settings and lists they use are
        // reset.
        world_.reset();
        content::UITotalMusicDownloadPopup::settings = {};
        content::DBMgr::Release();
        content::AssetBundleMgr::SetDatasPath(fs::temp_directory_path() / "rhythm-no-datas");
        PatchTest::TearDown();
    }

    // A parse or instantiate error is reported here and comes back as nullptr, which callers must
    // check. ASSERT macros cannot be used because the method returns a value.
    engine::GameObject* Instantiate(const std::string& name) {
        std::ifstream in(fs::path(RHYTHM_ASSETS_DIR) / ("templates/musicdownload/" + name + ".json"));
        std::stringstream text;
        text << in.rdbuf();
        auto parsed = engine::Template::Parse(text.str(), name, world_->registry());
        EXPECT_TRUE(parsed.ok()) << parsed.error().message;
        if (!parsed.ok()) return nullptr;
        auto root = parsed->Instantiate(world_->world());
        EXPECT_TRUE(root.ok()) << root.error().message;
        return root.ok() ? *root : nullptr;
    }
    std::string LabelText(const std::string& path) const {
        auto* object = world_->world().FindByPath(path);
        auto* label = object ? object->GetComponent<engine::Label>() : nullptr;
        return label ? label->text() : "<none>";
    }
    // The list line is made from the same bytes that are served, so size and checksum agree with
    // the download. Each song is listed at revision "2".
    void ServeSongs(const std::vector<Served>& songs) {
        std::string list;
        for (const auto& s : songs) {
            Serve("Android/Patch/" + s.name + "_a", s.bytes);
            list += FileLine(s.name + "_a", "2", s.bytes);
        }
        // The stream is a temporary that closes at the end of this statement, so the list is on
        // disk before SetExceptionFileList runs.
        std::ofstream(Datas() / "exceptionfile.txt", std::ios::binary) << list;
        content::DBMgr::Ins().SetExceptionFileList();
    }

    std::unique_ptr<test::SteppedWorld> world_;
};

TEST_F(MusicDownloadPopupTest, TheSinglePopupShowsTheSizeAndAnswersOnce) {
    auto* root = Instantiate("MusicDownloadPopup");
    ASSERT_NE(root, nullptr);
    auto* popup = root->GetComponent<content::UIMusicDownloadPopup>();
    ASSERT_NE(popup, nullptr);
    std::vector<std::string> confirmed;
    int cancels = 0;
    popup->onCancel = [&] { ++cancels; };
    // 1572864 bytes are 1.5 times 1048576, hence "1.50 MB" below.
    popup->Open("s1", 1572864, [&](const std::string& song) { confirmed.push_back(song); });
    world_->Frames(2);
    EXPECT_EQ(LabelText("MusicDownloadPopup/Frame/Size"), "1.50 MB");
    // The test supplies no translations, and the labels are expected to hold the text keys
    // themselves.
    EXPECT_EQ(LabelText("MusicDownloadPopup/Frame/Desc"), "MusicDownload.Size");
    EXPECT_EQ(LabelText("MusicDownloadPopup/Frame/OK/Text"), "Popup.OK");
    auto* group = root->GetComponent<engine::UiFocusGroup>();
    ASSERT_NE(group, nullptr);
    ASSERT_TRUE(group->Submit());  // Enter
    EXPECT_EQ(confirmed, std::vector<std::string>{"s1"});
    EXPECT_FALSE(popup->IsShown());
    popup->OnClick_OK();  // a second answer does nothing
    EXPECT_EQ(confirmed.size(), 1u);

    // The same popup is opened again after an answer, which must make it ready for a new one.
    // 512000 / 1024 gives "500.00 KB".
    popup->Open("s2", 512000, [&](const std::string& song) { confirmed.push_back(song); });
    world_->Frames(2);
    EXPECT_EQ(popup->SizeText(), "500.00 KB");
    popup->OnClick_Cancel();
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(confirmed.size(), 1u);
    EXPECT_FALSE(popup->IsShown());
}

TEST_F(MusicDownloadPopupTest, TheBatchPopupFetchesEveryMissingSongThenCloses) {
    ServeSongs({{"s1", std::string(3000, '1')}, {"s2", std::string(1000, '2')}, {"s3", std::string(2000, '3')}});
    auto* root = Instantiate("TotalMusicDownloadPopup");
    ASSERT_NE(root, nullptr);
    auto* popup = root->GetComponent<content::UITotalMusicDownloadPopup>();
    ASSERT_NE(popup, nullptr);
    bool batchFlag = true;
    int refreshes = 0;
    // The exception list has no entry for s4, so the popup counts three songs and 3000 + 1000 +
    // 2000 = 6000 bytes.
    popup->hooks.songs = [] { return std::vector<std::string>{"s1", "s2", "s3", "s4"}; };  // s4: not listed
    popup->hooks.batchFlag = [&] { return batchFlag; };
    popup->hooks.clearBatchFlag = [&] { batchFlag = false; };
    popup->hooks.refreshCards = [&] { ++refreshes; };
    // The {0} lets the test see the count being put into the text: three missing songs give "All
    // 3?".
    popup->hooks.getString = [](const std::string& key) {
        if (key == "MusicDownload.Total") return std::string("All {0}?");
        return key;
    };
    popup->dataFolder = Datas();

    popup->Open();
    world_->Frames(2);
    EXPECT_EQ(popup->ProgressCount(), 3);
    EXPECT_EQ(LabelText("TotalMusicDownloadPopup/Frame/Size"), content::PatchSizeText(6000));
    EXPECT_EQ(LabelText("TotalMusicDownloadPopup/Frame/Desc"), "All 3?");
    ASSERT_TRUE(root->GetComponent<engine::UiFocusGroup>()->Submit());
    // The popup hides itself when the batch is over, so hiding serves as the finish signal.
    ASSERT_TRUE(world_->RunUntil([&] { return !popup->IsShown(); }, 60));
    EXPECT_EQ(popup->LastResult().recorded, (std::vector<std::string>{"s1", "s2", "s3"}));
    for (const char* song : {"s1", "s2", "s3"}) EXPECT_TRUE(content::DBMgr::Ins().ContainsMyUnlockSongDownLoadList(song));
    auto* fill = world_->world().FindByPath("TotalMusicDownloadPopup/Frame/Progress/Fill")->GetComponent<engine::FillImage>();
    EXPECT_FLOAT_EQ(fill->fill_amount(), 1.0f);
    EXPECT_FALSE(batchFlag);
    EXPECT_EQ(refreshes, 1);

    // Everything recorded: nothing is fetched, the bar is full, and the popup closes after OK.
    batchFlag = true;
    popup->Open();
    EXPECT_EQ(popup->ProgressCount(), 0);
    EXPECT_EQ(popup->SizeText(), "0.00 KB");
    popup->OnClick_OK();
    ASSERT_TRUE(world_->RunUntil([&] { return !popup->IsShown(); }, 5));
    EXPECT_FLOAT_EQ(popup->Fill(), 1.0f);
    // Still the one request from the first batch, so the second OK did not fetch s1 again.
    EXPECT_EQ(Requests("Android/Patch/s1_a"), 1);

    // The offer declined meanwhile: OK only closes.
    popup->Open();
    // The flag was cleared when the previous run ended, so this OK finds no standing offer.
    popup->OnClick_OK();
    EXPECT_FALSE(popup->IsShown());
    // The count stays at 1: neither the run with nothing to fetch nor this OK refreshed the cards.
    EXPECT_EQ(refreshes, 1);
}

TEST_F(MusicDownloadPopupTest, CancellingTheBatchPopupClearsTheFlagAndFetchesNothingMore) {
    ServeSongs({{"s1", std::string(3000, '1')}, {"s2", std::string(1000, '2')}});
    auto* root = Instantiate("TotalMusicDownloadPopup");
    ASSERT_NE(root, nullptr);
    auto* popup = root->GetComponent<content::UITotalMusicDownloadPopup>();
    bool batchFlag = true;
    popup->hooks.songs = [] { return std::vector<std::string>{"s1", "s2"}; };
    popup->hooks.batchFlag = [&] { return batchFlag; };
    popup->hooks.clearBatchFlag = [&] { batchFlag = false; };
    popup->dataFolder = Datas();
    popup->Open();
    world_->Frames(2);
    ASSERT_TRUE(root->GetComponent<engine::UiFocusGroup>()->Back());  // the back key
    EXPECT_FALSE(popup->IsShown());
    EXPECT_FALSE(batchFlag);
    // Escape is also called on the hidden popup and must still return true.
    EXPECT_TRUE(popup->Escape());
    // Ten more frames give a batch that had started despite the cancel time to send a request or
    // write its record file.
    world_->Frames(10);
    EXPECT_EQ(Requests("Android/Patch/s1_a"), 0);
    EXPECT_FALSE(Has("myunlocksongdownloadfile.txt"));
}

}  // namespace
}  // namespace patch_test
