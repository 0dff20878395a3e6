// The bundle manager: caches, shared waits, failed loads, the three AllClears, bundle names, and
// common bundles read out of the expansion archive.
#include "content/asset_bundle_mgr.h"

#include <gtest/gtest.h>

#include <chrono>

#include "content/db_mgr.h"
#include "engine/core/routine_runner.h"
#include "tests/content/temp_folder.h"
#include "tests/support/stepped_world.h"
#include "tools/rhythm_content/zip_writer.h"

namespace {

using content::AssetBundleMgr;
using content::Bundle;
using Kind = AssetBundleMgr::MUSIC_TYPE;

// Opens that the test completes by hand, one frame at a time.
struct ManualLoad : content::BundleLoad {
    // Both are kept from the request, so Finish can open the same file later and a test can check
    // which path the manager asked for.
    std::string path, name;
    bool done = false;
    Bundle result;
    bool IsDone() const override { return done; }
    float Progress() const override { return done ? 1.0f : 0.0f; }
    Bundle Result() override { return result; }
    // Opens for real, so the result depends on what is on disk: with no file at path the result
    // stays empty, which is how a failed load is played. The flag is set last, after the result is
    // in place.
    void Finish() {
        result = content::OpenBundleAt(path, name);
        done = true;
    }
};

// Calls nest: a bundle is itself a zip, and the expansion archive is a zip of such bundles. A
// failed write is reported by EXPECT and gives empty bytes, because ASSERT cannot be used in a
// function that returns a value.
std::vector<std::uint8_t> Zip(std::vector<rhythm_content::ZipInput> entries) {
    auto bytes = rhythm_content::WriteZip(entries);
    EXPECT_TRUE(bytes.ok());
    return bytes.ok() ? *bytes : std::vector<std::uint8_t>{};
}

// Carries zip bytes in a string for TempFolder::Write. The string is built from a range, so zero
// bytes inside the zip are kept.
std::string Text(const std::vector<std::uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }
std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

class AssetBundleMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The DBMgr instance is shared by the tests of one process. Dropping it removes rows that
        // an earlier test added, such as the s2 row of BundleNamesByKind.
        content::DBMgr::Release();
        AssetBundleMgr::SetDatasPath(folder.path());
        AssetBundleMgr::SetExpansionArchive(folder / "expansion.zip");
        folder.Write("expansion.zip",
                     Text(Zip({{"assets/login_c", Zip({{"Login.json", Bytes("{\"name\":\"Login\"}")}}), false},
                               {"assets/pausepopup_c", Zip({{"PausePopup.json", Bytes("{}")}}), false}})));
        // Song bundles lie as plain files in the data folder, unlike the common bundles, which are
        // entries of the archive. The picture and the sound share the stem s1 on purpose, so a
        // lookup has to use the asset kind.
        folder.Write("s1_a", Text(Zip({{"s1.png", Bytes("picture")}, {"s1.wav", Bytes("sound")}, {"s3.bytes", Bytes("chart")}})));
        folder.Write("p", Text(Zip({{"s1.png", Bytes("preview picture")}})));
        // This opener replaces the default one. It records a load per call, so loads.size() is the
        // number of opens the manager asked for, and nothing completes until a test calls Finish.
        mgr = std::make_unique<AssetBundleMgr>([this](const std::string& path, const std::string& name) {
            auto load = std::make_shared<ManualLoad>();
            load->path = path;
            load->name = name;
            loads.push_back(load);
            return load;
        });
    }
    void TearDown() override {
        // Running loads are cancelled while the manager and the fixture they call back into still
        // exist.
        runner.CancelAll();
        mgr.reset();
        content::DBMgr::Release();
    }
    void Frame() { stepped.Frame(); }
    // The name is captured by value because the callback runs after Record has returned. The
    // bundle is stored even when it is empty, so a failed load still shows up as a call.
    AssetBundleMgr::CallBackFunc_AssetBundle Record(const std::string& who) {
        return [this, who](Bundle bundle, const std::string& name) { calls.push_back({who, bundle, name}); };
    }

    struct Call {
        std::string who;
        Bundle bundle;
        std::string name;
    };
    content_test::TempFolder folder;
    ::test::SteppedWorld stepped;
    // Refers into stepped, so it must stay declared after it. Members are destroyed in reverse
    // order, which puts the manager before the runner's world.
    engine::RoutineRunner& runner = stepped.world().routines();
    // Shared with the manager, so a test can finish a load after handing it over, or still look at
    // one whose routine was stopped.
    std::vector<std::shared_ptr<ManualLoad>> loads;
    std::vector<Call> calls;
    std::unique_ptr<AssetBundleMgr> mgr;
};

// Names differ in case but lead to one key, "login", so the second request joins the first load
// instead of opening again.
TEST_F(AssetBundleMgrTest, TwoRequestsInOneFrameShareOneOpenAndCallBackInRequestOrder) {
    runner.Start(mgr->LoadAssetBundleAsync("Login", "Login", Record("first")));
    runner.Start(mgr->LoadAssetBundleAsync("login", "Other", Record("second")));
    // No frame has run yet: Start carries the routine up to its first wait, so the open has
    // already been requested.
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0]->path, AssetBundleMgr::GetAssetsPath() + "login_c");
    EXPECT_TRUE(mgr->IsWaiting("login"));
    // With the load unfinished a frame must change nothing. Both callbacks come in the first frame
    // after Finish.
    Frame();
    EXPECT_TRUE(calls.empty());
    loads[0]->Finish();
    Frame();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].who, "first");
    EXPECT_EQ(calls[1].who, "second");
    ASSERT_TRUE(calls[0].bundle);
    // Compares the handles, not the contents: both waiters get the same bundle object.
    EXPECT_EQ(calls[0].bundle, calls[1].bundle);
    EXPECT_EQ(calls[1].name, "Login");  // every waiter hears the resource name of the load that opened it
    EXPECT_EQ(Text(*calls[0].bundle->LoadBytes("Login")), "{\"name\":\"Login\"}");
    EXPECT_TRUE(mgr->HasAssetBundle("login"));
    EXPECT_FALSE(mgr->IsWaiting("login"));
}

TEST_F(AssetBundleMgrTest, ACachedBundleCallsBackAtOnceWithoutWaitingForTheCache) {
    ASSERT_TRUE(mgr->LoadAssetBundle("pausepopup"));
    // A cache that is never ready would hold back a load that waits for it, so the immediate call
    // below proves that a cached common bundle skips this wait.
    mgr->set_cacheReady([] { return false; });
    runner.Start(mgr->LoadAssetBundleAsync("PausePopup", "PausePopup", Record("cached")));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_TRUE(calls[0].bundle);
    EXPECT_TRUE(loads.empty());

    // A music load waits for the cache before it even looks at its own cache.
    mgr->LoadMusicBundle(Kind::V, "s1");
    // Kind A finds the bundle that was loaded for kind V, since both kinds map s1 to s1_a.
    runner.Start(mgr->LoadMusicBundleAsync(Kind::A, "s1", Record("music")));
    EXPECT_EQ(calls.size(), 1u);
    bool ready = false;
    mgr->set_cacheReady([&] { return ready; });
    Frame();
    EXPECT_EQ(calls.size(), 1u);
    ready = true;
    Frame();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].bundle->name(), "s1_a");
}

TEST_F(AssetBundleMgrTest, AFailedAsyncLoadCallsEveryWaiterWithNoBundleAndALaterRequestOpensAgain) {
    // Kinds A and Step both give the name gone_a, for which no file was written. The two requests
    // therefore share one load, and its Finish yields an empty bundle.
    runner.Start(mgr->LoadMusicBundleAsync(Kind::A, "gone", Record("a")));
    runner.Start(mgr->LoadMusicBundleAsync(Kind::Step, "gone", Record("b")));
    ASSERT_EQ(loads.size(), 1u);
    loads[0]->Finish();
    Frame();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_FALSE(calls[0].bundle);
    EXPECT_FALSE(calls[1].bundle);
    // An async failure leaves no cache entry, in contrast to a failed sync load. That is why the
    // request below reaches the opener a second time.
    EXPECT_FALSE(mgr->HasMusicBundle("gone_a"));
    EXPECT_FALSE(mgr->IsWaiting("gone_a"));

    runner.Start(mgr->LoadMusicBundleAsync(Kind::A, "gone", Record("c")));
    EXPECT_EQ(loads.size(), 2u);
}

TEST_F(AssetBundleMgrTest, ALoadStoppedWithItsOwnerDoesNotBlockLaterRequests) {
    int owner = 0;
    // The address of owner is just a tag for the runner; its value is never read.
    runner.Start(mgr->LoadMusicBundleAsync(Kind::V, "s1", Record("stopped")), &owner);
    EXPECT_TRUE(mgr->IsWaiting("s1_a"));
    runner.CancelOwnedBy(&owner);
    Frame();
    EXPECT_FALSE(mgr->IsWaiting("s1_a"));
    runner.Start(mgr->LoadMusicBundleAsync(Kind::V, "s1", Record("later")));
    // The first load was never finished. A leftover wait entry would have made this request join
    // it and hang, so the second open shows that stopping the routine cleared the entry.
    ASSERT_EQ(loads.size(), 2u);
    loads[1]->Finish();
    Frame();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].who, "later");
    EXPECT_TRUE(calls[0].bundle);

    // A load still running when the manager goes away is stopped later without touching it.
    runner.Start(mgr->LoadMusicBundleAsync(Kind::A, "gone", Record("orphan")));
    // The reverse of the order in TearDown: the manager goes first, and the routine's own cleanup
    // then runs without it. TearDown repeats both steps, which do nothing the second time.
    mgr.reset();
    runner.CancelAll();
}

TEST_F(AssetBundleMgrTest, AFailedSyncLoadIsCachedSoAnAsyncRequestGetsNoneAtOnce) {
    EXPECT_FALSE(mgr->LoadAssetBundle("nosuch"));
    // Has means that the key is in the cache, not that a bundle is there: the entry for nosuch is
    // empty. A caller that needs the bundle must test the handle too.
    EXPECT_TRUE(mgr->HasAssetBundle("nosuch"));
    runner.Start(mgr->LoadAssetBundleAsync("NoSuch", "X", Record("late")));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_FALSE(calls[0].bundle);
    EXPECT_TRUE(loads.empty());

    // A loading picture (isLoading) is handed over without being cached, failure or not.
    EXPECT_TRUE(mgr->LoadAssetBundle("login", true, true));
    EXPECT_FALSE(mgr->HasAssetBundle("login"));
}

TEST_F(AssetBundleMgrTest, AllClearKeepsOnlyTheBundleItIsGiven) {
    Bundle keep = mgr->LoadAssetBundle("login");
    Bundle other = mgr->LoadAssetBundle("pausepopup");
    Bundle music = mgr->LoadMusicBundle(Kind::V, "s1");
    // Nothing named p is cached, so this request stays waiting and lets the test see that AllClear
    // with a bundle also drops waits.
    runner.Start(mgr->LoadMusicBundleAsync(Kind::PV, "s1", Record("waiting")));
    ASSERT_TRUE(keep && other && music);
    mgr->AllClear(keep);
    EXPECT_TRUE(mgr->HasAssetBundle("login"));
    EXPECT_FALSE(keep->unloaded());
    EXPECT_TRUE(keep->LoadBytes("Login").ok());
    EXPECT_FALSE(mgr->HasAssetBundle("pausepopup"));
    // The test still holds the handle, so the object lives on, but its contents are gone: reads
    // return an error instead of bytes.
    EXPECT_TRUE(other->unloaded());
    EXPECT_FALSE(other->LoadBytes("PausePopup").ok());
    EXPECT_FALSE(mgr->HasMusicBundle("s1_a"));
    EXPECT_TRUE(music->unloaded());
    EXPECT_FALSE(mgr->IsWaiting("p"));

    mgr->AllClear();
    EXPECT_FALSE(mgr->HasAssetBundle("login"));
    EXPECT_TRUE(keep->unloaded());
}

TEST_F(AssetBundleMgrTest, AllClearOfNamesUnloadsTheOthersAndLeavesWaitingLoads) {
    mgr->LoadAssetBundle("login");
    mgr->LoadAssetBundle("pausepopup");
    Bundle music = mgr->LoadMusicBundle(Kind::Step, "s1");
    runner.Start(mgr->LoadMusicBundleAsync(Kind::PA, "s1", Record("waiting")));
    // One list of bundle names covers both caches: login is a common bundle, s1_a a music bundle.
    // The spelled-out type selects the overload that takes names, which leaves the wait for p
    // alone, unlike the overload that takes a bundle.
    mgr->AllClear(std::vector<std::string>{"login", "s1_a"});
    EXPECT_TRUE(mgr->HasAssetBundle("login"));
    EXPECT_FALSE(mgr->HasAssetBundle("pausepopup"));
    EXPECT_TRUE(mgr->HasMusicBundle("s1_a"));
    EXPECT_FALSE(music->unloaded());
    EXPECT_TRUE(mgr->IsWaiting("p"));
}

TEST_F(AssetBundleMgrTest, BundleNamesByKind) {
    // Only s2 gets a row. Its previews then come from p7, while s1, which has no row, falls back
    // to p.
    content::DBMgr::Ins().ResourcePathTable.Add("s2", DB::ResourcePath{"s2", 2, "p7", ""});
    // Font gives f whatever the song is, and a kind outside the enum, here 9, returns the song
    // name unchanged.
    const struct { Kind kind; const char* song; const char* bundle; } cases[] = {
        {Kind::V, "s1", "s1_a"}, {Kind::A, "s1", "s1_a"}, {Kind::Step, "s1", "s1_a"},
        {Kind::PA, "s1", "p"}, {Kind::PV, "s1", "p"}, {Kind::PV, "s2", "p7"}, {Kind::PA, "s2", "p7"},
        {Kind::Font, "NanumGothicBold SDF", "f"}, {static_cast<Kind>(9), "as_is", "as_is"}};
    for (const auto& c : cases)
        EXPECT_EQ(mgr->GetMusicBundleName(c.kind, c.song), c.bundle) << static_cast<int>(c.kind) << " " << c.song;
}

TEST_F(AssetBundleMgrTest, AssetsAreFoundByNameWithOrWithoutExtensionAndByKind) {
    Bundle song = mgr->LoadMusicBundle(Kind::V, "s1");
    ASSERT_TRUE(song);
    EXPECT_EQ(Text(*song->LoadBytes("s1", content::AssetKind::Texture)), "picture");
    EXPECT_EQ(Text(*song->LoadBytes("s1", content::AssetKind::AudioClip)), "sound");
    EXPECT_EQ(*song->LoadText("s3"), "chart");
    EXPECT_EQ(*song->LoadText("s3.bytes"), "chart");
    EXPECT_FALSE(song->LoadBytes("S3").ok());  // case as stored
    const auto missing = song->LoadBytes("s9");
    ASSERT_FALSE(missing.ok());
    // The error has to name the asset that was asked for, so a failed lookup can be traced.
    EXPECT_NE(missing.error().message.find("s9"), std::string::npos);
    EXPECT_EQ(song->GetAllAssetNames(), (std::vector<std::string>{"s1.png", "s1.wav", "s3.bytes"}));
}

TEST_F(AssetBundleMgrTest, TheDataFolderEndsWithASlash) {
    EXPECT_EQ(AssetBundleMgr::GetDatasPath(), folder.path().string() + "/");
    // The manager appends a bundle's file name to this path: with login_c it points to the archive
    // entry assets/login_c, the form the first test expects.
    EXPECT_EQ(AssetBundleMgr::GetAssetsPath(), "jar:file://" + (folder / "expansion.zip").string() + "!/assets/");
}

// Stands outside the fixture because the fixture always installs its manual opener, and this test
// needs the default one.
TEST(AssetBundleMgrThreads, TheDefaultOpenerOpensOnAWorkerThread) {
    content_test::TempFolder folder;
    AssetBundleMgr::SetDatasPath(folder.path());
    folder.Write("s1_a", Text(Zip({{"s1.png", Bytes("picture")}})));
    // Declared before stepped, so the world and its routines are destroyed while the manager still
    // exists.
    AssetBundleMgr mgr;
    ::test::SteppedWorld stepped;
    Bundle got;
    bool called = false;
    stepped.world().routines().Start(mgr.LoadMusicBundleAsync(Kind::V, "s1", [&](Bundle b, const std::string&) {
        got = b;
        called = true;
    }));
    // The open finishes on another thread after an unknown number of frames, so frames are run
    // until the callback has fired, for at most five seconds.
    ASSERT_TRUE(stepped.WaitUntil([&] { return called; }, std::chrono::milliseconds(5000)));
    ASSERT_TRUE(got);
    // Constructing a manager is enough to make it the one that Ins returns.
    EXPECT_EQ(AssetBundleMgr::Ins(), &mgr);
}

}  // namespace
