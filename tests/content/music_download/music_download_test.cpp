// Music bundles fetched from a real HTTPS content server on 127.0.0.1 (the game server's content routes):
// recorded only after a verified file, nothing recorded or left behind otherwise.
#include "content/music_download/music_download.h"

#include <thread>

#include "content/asset_bundle_mgr.h"
#include "content/db_mgr.h"
#include "tests/content/patch/patch_fixture.h"
#include "tests/content/patch/stalling_server.h"

namespace patch_test {
namespace {

// Runs MusicDownload as a routine on a stepped world against local servers, then compares its
// result with the files on disk and the songs recorded in DBMgr. ServeSongs puts bundles on the
// server and matching entries in the exception list; Entry reads such an entry back for the
// download call. DownloadOne wraps one download in a routine and steps the world until the routine
// sets its flag. Tests change the shared settings before they build a MusicDownload, and the
// progress values gather in percents.
class MusicDownloadTest : public PatchTest {
protected:
    void SetUp() override {
        PatchTest::SetUp();
        fs::create_directories(Datas());
        content::AssetBundleMgr::SetDatasPath(Datas());
        content::DBMgr::Release();
        settings.http.caFile = server_->ca();
        // Tests that must look at a transfer while it is still running turn this off again.
        settings.http.finishWithinStep = true;
    }
    void TearDown() override {
        content::DBMgr::Release();
        content::AssetBundleMgr::SetDatasPath(fs::temp_directory_path() / "rhythm-no-datas");
        PatchTest::TearDown();
    }

    // Songs served with their bytes; the exception list names each at revision "2".
    void ServeSongs(const std::vector<Served>& songs) {
        // Sizes and checksums come from the bytes given here. A test that wants a damaged download
        // calls Serve again afterwards, which changes the served file but leaves the list as it
        // was.
        std::string list;
        for (const auto& s : songs) {
            Serve("Android/Patch/" + s.name + "_a", s.bytes);
            list += FileLine(s.name + "_a", "2", s.bytes);
        }
        std::ofstream(Datas() / "exceptionfile.txt", std::ios::binary) << list;
        content::DBMgr::Ins().SetExceptionFileList();
    }
    // The song must have been passed to ServeSongs first, because the result of Find is
    // dereferenced unchecked. The entry is returned as a copy, so a test can alter it without
    // touching the list.
    content::PatchData Entry(const std::string& song) const {
        return *content::DBMgr::Ins().ExceptionFileList.Find(song + "_a");
    }
    bool Recorded(const std::string& song) const { return content::DBMgr::Ins().ContainsMyUnlockSongDownLoadList(song); }
    // Nothing but what the test put there and the verified bundles.
    void ExpectNoPartFiles() const {
        // The whole tree is searched, since a .part file left in a subfolder would also be an
        // unfinished transfer that was not tidied up.
        for (const auto& entry : fs::recursive_directory_iterator(Datas()))
            EXPECT_NE(entry.path().extension(), ".part") << entry.path();
    }

    // Runs `routine` on a stepped world until `done`.
    // Runs `routine` on a stepped world until `done`. A stall is measured on the real clock, so the
    // frames are spread over up to `realSeconds` of it.
    bool RunRoutine(engine::Routine routine, const std::function<bool()>& done, double realSeconds = 20) {
        // The world is made on first use and kept, so several routines in one test share it and
        // RunReal can go on stepping a routine started earlier.
        if (!world_) world_ = std::make_unique<test::SteppedWorld>();
        auto* object = world_->world().CreateObject("Runner");
        object->StartRoutine(std::move(routine));
        return RunReal(done, realSeconds);
    }
    bool RunReal(const std::function<bool()>& done, double realSeconds = 20) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
        // Each round steps the world a little and then sleeps 5 ms, which gives the server and the
        // real clock time to move on. The deadline is checked after a round, so `done` is looked
        // at even when the time allowed is very short.
        while (!world_->RunUntil(done, 0.5)) {
            if (std::chrono::steady_clock::now() > end) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }
    // Blocks until the download has ended and returns its result, whether it succeeded or not.
    // Values are added to percents without clearing it, so a test making several calls must clear
    // it to see one run alone.
    content::FetchResult DownloadOne(content::MusicDownload& download, const std::string& song,
                                     const content::PatchData& entry) {
        content::FetchResult result;
        bool finished = false;
        // The lambda captures nothing and takes what it needs as parameters: a coroutine keeps its
        // parameters in its own frame, while captures would stay in the lambda object.
        auto body = [](content::MusicDownload& d, std::string s, content::PatchData e, std::vector<double>& percents,
                       content::FetchResult& r, bool& f) -> engine::Routine {
            auto run = d.Download(std::move(s), std::move(e), [&percents](double p) { percents.push_back(p); }, r);
            co_await std::move(run);
            // Set after the awaited download returns, so a true flag means the result is filled
            // in.
            f = true;
        };
        EXPECT_TRUE(RunRoutine(body(download, song, entry, percents, result, finished), [&] { return finished; }));
        return result;
    }

    content::MusicDownloadSettings settings;
    std::unique_ptr<test::SteppedWorld> world_;
    std::vector<double> percents;
};

TEST_F(MusicDownloadTest, ASingleDownloadIsRecordedAtTheListsRevision) {
    const std::string bytes(5000, 'm');
    ServeSongs({{"s1", bytes}});
    content::MusicDownload download(content::PatchSystem::WebAddress, Datas(), settings);
    const auto result = DownloadOne(download, "s1", Entry("s1"));
    EXPECT_TRUE(result.ok) << result.error;
    EXPECT_EQ(Data("s1_a"), bytes);
    EXPECT_TRUE(Recorded("s1"));
    // One line per song, with a tab between the song and its revision. The 2 comes from the
    // exception list.
    EXPECT_EQ(Data("myunlocksongdownloadfile.txt"), "s1\t2\n");
    ASSERT_FALSE(percents.empty());
    EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end()));
    EXPECT_DOUBLE_EQ(percents.back(), 100.0);
    EXPECT_FALSE(download.isMusicDownLoading());
    ExpectNoPartFiles();
}

TEST_F(MusicDownloadTest, ACorruptedFileIsRetriedThenRefusedAndNothingIsRecorded) {
    ServeSongs({{"s1", "the right bytes"}});
    // Both texts are 15 bytes long, so the size check passes and the checksum alone can refuse the
    // file.
    Serve("Android/Patch/s1_a", "the wrong bytes");
    content::MusicDownload download(content::PatchSystem::WebAddress, Datas(), settings);
    const auto result = DownloadOne(download, "s1", Entry("s1"));
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("checksum mismatch"), std::string::npos) << result.error;
    // The fetch settings are left at their defaults here, which allow three attempts.
    EXPECT_EQ(Requests("Android/Patch/s1_a"), 3);
    EXPECT_FALSE(Recorded("s1"));
    EXPECT_FALSE(Has("s1_a"));
    EXPECT_FALSE(Has("myunlocksongdownloadfile.txt"));
    ExpectNoPartFiles();

    // A right size but no checksum in the list: any complete file of that size is taken.
    content::PatchData unchecked = Entry("s1");
    // The server still sends the wrong 15 bytes. They match the listed size, and with no checksum
    // to compare they are accepted.
    unchecked.CheckSum.clear();
    EXPECT_TRUE(DownloadOne(download, "s1", unchecked).ok);
    EXPECT_TRUE(Recorded("s1"));
}

TEST_F(MusicDownloadTest, ACutTransferRecordsNothingAndASecondAttemptFinishes) {
    const std::string bytes(200000, 'c');
    ServeSongs({{"s1", bytes}});
    // The stalling server is reached over plain HTTP, which this setting permits for loopback
    // addresses.
    settings.http.allowLoopbackHttp = true;
    // The transfer has to span several frames, or there would be no moment at which to cut it.
    settings.http.finishWithinStep = false;
    // With a single attempt, the cut ends the download instead of starting a retry.
    settings.fetch.attempts = 1;
    {
        // A server that sends half and is then stopped while the transfer runs.
        auto stalling = std::make_unique<StallingServer>("", bytes);
        ASSERT_GT(stalling->port(), 0);
        content::MusicDownload download("http://127.0.0.1:" + std::to_string(stalling->port()) + "/", Datas(), settings);
        content::FetchResult result;
        bool finished = false;
        auto body = [](content::MusicDownload& d, content::PatchData e, content::FetchResult& r, bool& f) -> engine::Routine {
            auto run = d.Download("s1", std::move(e), {}, r);
            co_await std::move(run);
            f = true;
        };
        // Stepping stops as soon as some bytes have arrived, and the routine must not have
        // finished by then.
        ASSERT_FALSE(RunRoutine(body(download, Entry("s1"), result, finished),
                                [&] { return download.progress().done() > 0; }) && finished);
        // Destroying the server breaks the connection in mid-transfer. The routine is still
        // waiting in the world, so RunReal steps it on to its error.
        stalling.reset();
        ASSERT_TRUE(RunReal([&] { return finished; }));
        EXPECT_FALSE(result.ok);
        EXPECT_FALSE(result.error.empty());
        EXPECT_FALSE(Recorded("s1"));
        EXPECT_FALSE(Has("s1_a"));
        ExpectNoPartFiles();
    }
    settings.http.allowLoopbackHttp = false;
    settings.http.finishWithinStep = true;
    // A new MusicDownload is built for the HTTPS address once the settings are back. The failed
    // try left no file or record, so this one has to fetch all 200000 bytes itself.
    content::MusicDownload again(content::PatchSystem::WebAddress, Datas(), settings);
    EXPECT_TRUE(DownloadOne(again, "s1", Entry("s1")).ok);
    EXPECT_EQ(Data("s1_a"), bytes);
    EXPECT_TRUE(Recorded("s1"));
}

TEST_F(MusicDownloadTest, AStallOrACancelStopsTheTransferAndLeavesNothing) {
    const std::string bytes(100000, 'z');
    ServeSongs({{"s1", bytes}});
    settings.http.allowLoopbackHttp = true;
    settings.http.finishWithinStep = false;
    // The limit is short because a stall is waited out in real time and each attempt has to reach
    // it.
    settings.fetch.stallTime = std::chrono::milliseconds(300);
    StallingServer stalling("", bytes);
    ASSERT_GT(stalling.port(), 0);
    const std::string address = "http://127.0.0.1:" + std::to_string(stalling.port()) + "/";
    {
        content::MusicDownload download(address, Datas(), settings);
        const auto result = DownloadOne(download, "s1", Entry("s1"));
        EXPECT_FALSE(result.ok);
        EXPECT_TRUE(result.stalled);
        EXPECT_EQ(stalling.fileRequests(), 3);  // bounded
    }
    {
        // Longer than the 20 seconds that each of the two waits below allows, so the stall limit
        // cannot end the transfer before the cancel does.
        settings.fetch.stallTime = std::chrono::seconds(60);
        content::MusicDownload download(address, Datas(), settings);
        content::MusicBatchResult result;
        bool finished = false;
        auto body = [](content::MusicDownload& d, std::vector<content::MissingSong> songs, content::MusicBatchResult& r,
                       bool& f) -> engine::Routine {
            auto run = d.DownloadAll(std::move(songs), {}, r);
            co_await std::move(run);
            f = true;
        };
        // The song is listed twice so that a batch that went on after the cancel would show itself
        // by another request.
        std::vector<content::MissingSong> songs{{"s1", Entry("s1")}, {"s1", Entry("s1")}};
        // Waits for the first bytes, so that the cancel meets a running transfer and not one yet
        // to start.
        RunRoutine(body(download, songs, result, finished), [&] { return download.progress().done() > 0; });
        download.Cancel();
        // The routine still needs frames after Cancel to wind up, and the result is read once it
        // has.
        ASSERT_TRUE(RunReal([&] { return finished; }));
        EXPECT_TRUE(result.stopped);
        EXPECT_TRUE(result.recorded.empty());
        // Three requests came from the stalled download above and one from this batch.
        EXPECT_EQ(stalling.fileRequests(), 4);  // the cancel stopped the batch, not just its transfer
    }
    EXPECT_FALSE(Recorded("s1"));
    EXPECT_FALSE(Has("s1_a"));
    EXPECT_FALSE(Has("myunlocksongdownloadfile.txt"));
    ExpectNoPartFiles();
}

TEST_F(MusicDownloadTest, ABatchFetchesTheSongsInOrderAndSkipsARefusedOne) {
    ServeSongs({{"s1", std::string(3000, '1')}, {"s2", std::string(1000, '2')}, {"s3", std::string(2000, '3')}});
    auto& db = content::DBMgr::Ins();
    auto missing = content::FindMissingMusic({"s1", "s2", "s3"}, db.ExceptionFileList, db.MyUnlockSongDownLoadList, Datas());
    ASSERT_EQ(missing.songs.size(), 3u);
    EXPECT_EQ(missing.totalSize, 6000);

    // Every call builds its own MusicDownload but writes progress into the shared percents, which
    // is why the test clears it between runs.
    auto batch = [&](std::vector<content::MissingSong> songs) {
        content::MusicDownload download(content::PatchSystem::WebAddress, Datas(), settings);
        content::MusicBatchResult result;
        bool finished = false;
        auto body = [](content::MusicDownload& d, std::vector<content::MissingSong> s, std::vector<double>& p,
                       content::MusicBatchResult& r, bool& f) -> engine::Routine {
            auto run = d.DownloadAll(std::move(s), [&p](double v) { p.push_back(v); }, r);
            co_await std::move(run);
            f = true;
        };
        EXPECT_TRUE(RunRoutine(body(download, std::move(songs), percents, result, finished), [&] { return finished; }));
        return result;
    };
    // The 7 bytes served do not match the 1000 in the list, so s2 is refused while s3 after it
    // must still be fetched.
    Serve("Android/Patch/s2_a", "damaged");
    auto first = batch(missing.songs);
    EXPECT_EQ(first.recorded, (std::vector<std::string>{"s1", "s3"}));
    EXPECT_EQ(first.failed, std::vector<std::string>{"s2"});
    EXPECT_FALSE(first.stopped);
    EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end()));
    EXPECT_LT(percents.back(), 100.0);  // s2's bytes never arrived

    Serve("Android/Patch/s2_a", std::string(1000, '2'));
    // The search is repeated on the updated records: s1 and s3 are now recorded with their files
    // present, which leaves s2.
    missing = content::FindMissingMusic({"s1", "s2", "s3"}, db.ExceptionFileList, db.MyUnlockSongDownLoadList, Datas());
    ASSERT_EQ(missing.songs.size(), 1u);
    percents.clear();
    auto second = batch(missing.songs);
    EXPECT_EQ(second.recorded, std::vector<std::string>{"s2"});
    EXPECT_DOUBLE_EQ(percents.back(), 100.0);
    for (const char* song : {"s1", "s2", "s3"}) EXPECT_TRUE(Recorded(song)) << song;
    // s2 comes last because it was recorded in the second batch, although it stood second in the
    // song list.
    EXPECT_EQ(Data("myunlocksongdownloadfile.txt"), "s1\t2\ns3\t2\ns2\t2\n");  // in the order recorded

    // Nothing missing: nothing fetched, the bar full at once.
    percents.clear();
    // percents was just cleared, so the 100 checked below must be reported by this empty batch
    // itself.
    auto none = batch({});
    EXPECT_TRUE(none.recorded.empty());
    EXPECT_DOUBLE_EQ(percents.back(), 100.0);
    ExpectNoPartFiles();
}

TEST_F(MusicDownloadTest, OnlyAnHttpsAddressEndingInASlashIsUsed) {
    ServeSongs({{"s1", "x"}});
    // Three refused forms: no address, plain HTTP to a host that is not loopback, and the working
    // address cut to 20 characters, which loses its closing slash.
    for (const std::string& address :
         std::vector<std::string>{"", "http://example.com/c/", content::PatchSystem::WebAddress.substr(0, 20)}) {
        content::MusicDownload download(address, Datas(), settings);
        const auto result = DownloadOne(download, "s1", Entry("s1"));
        EXPECT_FALSE(result.ok) << address;
        EXPECT_NE(result.error.find("content address"), std::string::npos) << result.error;
    }
    // The address is refused before any transfer, so the server saw no request for the bundle.
    EXPECT_EQ(Requests("Android/Patch/s1_a"), 0);
    EXPECT_FALSE(Recorded("s1"));
}

}  // namespace
}  // namespace patch_test
