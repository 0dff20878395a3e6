// The patcher against a real HTTPS content server: the initial patch, the file patch, resuming, and
// what it refuses.
#include "content/patch/patch_system.h"

#include "content/patch/file_check_sum.h"
#include "tests/content/patch/patch_fixture.h"
#include "tests/content/patch/stalling_server.h"

namespace patch_test {
namespace {

using State = content::PatchSystem::PATCHSTATE;

// A small content: two files and the list, in one archive, and the same list on the server.
struct Content {
    // The three files cover a plain name, a larger body and a path with a sub folder that has to
    // be created on unpacking.
    std::string db = "tables v1";
    std::string song = std::string(3000, 's');
    std::string extra = "in a sub folder";
    // The same text goes into the archive and onto the server. After unpacking, both lists agree
    // on every revision, so the file patch that follows has nothing to fetch.
    std::string List() const {
        return "** name\trevision\tsize\tmd5\n" + FileLine("db_db", "1", db) + FileLine("s001_a", "1", song) +
               FileLine("sub/extra.bin", "1", extra);
    }
};

class PatchSystemTest : public PatchTest {
protected:
    void ServeInitial(const Content& c) {
        // Size and checksum in zipfile.txt are computed from these very bytes, so the archive
        // passes its check. A test that wants a mismatch changes the served files afterwards.
        const std::string zip = Zip({{"patchfile.txt", c.List()}, {"db_db", c.db}, {"s001_a", c.song},
                                     {"sub/extra.bin", c.extra}});
        Serve("Android/ZipFile/data_1.zip", zip);
        Serve("Android/ZipFile/zipfile.txt", "** archives\n" + ArchiveLine("data_1.zip", zip));
        Serve("Android/Patch/patchfile.txt", c.List());
    }
};

// Every Patch call builds a new world and patcher, so what one run passes to the next is the data
// folder alone. The blocks depend on each other and must stay in this order.
TEST_F(PatchSystemTest, FreshInstallSecondRunAndARevisionChange) {
    Content c;
    ServeInitial(c);
    {
        auto run = Patch();
        EXPECT_EQ(run.patcher->State(), State::End) << run.patcher->LastError();
        // Only the archive is fetched, because the list it brings already equals the server's.
        EXPECT_EQ(run.patcher->Fetched(), std::vector<std::string>{"data_1.zip"});
        EXPECT_EQ(connects, 1);
    }
    for (const auto& [name, bytes] : std::vector<Served>{{"db_db", c.db}, {"s001_a", c.song}, {"sub/extra.bin", c.extra}})
        EXPECT_EQ(Utility::FileCheckSum::checkMD5((Datas() / name).string()), engine::Md5Hex(bytes)) << name;
    // patchversion marks the initial patch as complete, and the zipfile working folder is gone by
    // then. The installed patchfile.txt becomes the base that the next run compares with the
    // server's list.
    EXPECT_TRUE(Has("patchversion"));
    EXPECT_FALSE(Has("zipfile"));
    EXPECT_EQ(Data("patchfile.txt"), c.List());

    // Nothing changed: nothing is fetched, the list is not rewritten.
    const auto listTime = fs::last_write_time(Datas() / "patchfile.txt");
    {
        auto run = Patch();
        EXPECT_EQ(run.patcher->State(), State::End);
        EXPECT_TRUE(run.patcher->Fetched().empty());
        // Still 1 from the first run: the connect hook is not called when there is nothing to
        // download.
        EXPECT_EQ(connects, 1);
    }
    EXPECT_EQ(fs::last_write_time(Datas() / "patchfile.txt"), listTime);
    // With patchversion present the initial patch is skipped, so the second run does not ask for
    // the archive list again.
    EXPECT_EQ(Requests("Android/ZipFile/zipfile.txt"), 1);

    // A new revision of one file, another file dropped; a changed size alone is no new revision.
    const std::string db2 = "tables v2, longer";
    Serve("Android/Patch/db_db", db2);
    // db_db goes from revision 1 to 2 and is fetched. sub/extra.bin keeps revision 1, so its
    // different size and checksum are ignored. s001_a is in the old list but not in this one,
    // which is what gets it deleted.
    const std::string list2 = FileLine("db_db", "2", db2) + FileLine("sub/extra.bin", "1", "other size and sum");
    Serve("Android/Patch/patchfile.txt", list2);
    {
        auto run = Patch();
        EXPECT_EQ(run.patcher->State(), State::End) << run.patcher->LastError();
        EXPECT_EQ(run.patcher->Fetched(), std::vector<std::string>{"db_db"});
        EXPECT_DOUBLE_EQ(run.patcher->Percent(), 100.0);
        // The total covers only the file to fetch: 17 bytes are 0.0166 KB, printed as 0.02.
        EXPECT_EQ(run.patcher->ProgressText(), "100.0% (0.02 KB / 0.02 KB)");
    }
    EXPECT_EQ(Data("db_db"), db2);
    EXPECT_FALSE(Has("s001_a"));
    EXPECT_EQ(Data("sub/extra.bin"), c.extra);
    EXPECT_EQ(Data("patchfile.txt"), list2);
    // The record of the pass holds the full list line of the fetched file, not just its name.
    EXPECT_EQ(Data("downloadedfile.txt"), FileLine("db_db", "2", db2));
    EXPECT_FALSE(Has("db_db.part"));
    EXPECT_EQ(connects, 2);

    // Tables found damaged: forgetting the patch runs the initial patch again.
    ASSERT_TRUE(content::PatchSystem::ForgetPatch(Datas()).ok());
    {
        auto run = Patch();
        EXPECT_EQ(run.patcher->State(), State::End) << run.patcher->LastError();
        // The archive still carries db_db at revision 1 while the server lists revision 2, so
        // unpacking is followed by a file patch for that one file.
        EXPECT_EQ(run.patcher->Fetched(), (std::vector<std::string>{"data_1.zip", "db_db"}));
    }
    EXPECT_EQ(Data("db_db"), db2);
}

TEST_F(PatchSystemTest, AnInterruptedPassGoesOnWhereItStopped) {
    // Initial patch: the second archive is missing; the first stays recorded as unpacked.
    const std::string a = Zip({{"a.txt", "A"}});
    const std::string b = Zip({{"patchfile.txt", FileLine("a.txt", "1", "A")}, {"b.txt", "B"}});
    Serve("Android/ZipFile/a.zip", a);
    // The list promises b.zip although it is not served yet, which makes the run fail after a.zip
    // has been unpacked.
    Serve("Android/ZipFile/zipfile.txt", ArchiveLine("a.zip", a) + ArchiveLine("b.zip", b));
    Serve("Android/Patch/patchfile.txt", FileLine("a.txt", "1", "A"));
    {
        auto run = Patch();
        EXPECT_TRUE(run.patcher->Failed());
        EXPECT_NE(run.patcher->LastError().find("b.zip"), std::string::npos) << run.patcher->LastError();
        EXPECT_NE(run.patcher->State(), State::End);
    }
    EXPECT_EQ(Requests("Android/ZipFile/b.zip"), 3);  // bounded: three attempts, then the error
    EXPECT_FALSE(Has("patchversion"));
    // Unpacked archives are recorded by name inside the working folder. The next run reads this to
    // skip a.zip, so the record has to survive a failed run.
    EXPECT_EQ(Data("zipfile/downloadedfile.txt"), "a.zip\n");
    Serve("Android/ZipFile/b.zip", b);
    {
        auto run = Patch();
        EXPECT_EQ(run.patcher->State(), State::End) << run.patcher->LastError();
        EXPECT_EQ(run.patcher->Fetched(), std::vector<std::string>{"b.zip"});
    }
    // One request over both runs shows that the finished archive was not downloaded again.
    EXPECT_EQ(Requests("Android/ZipFile/a.zip"), 1);
    EXPECT_TRUE(Has("patchversion"));
    EXPECT_EQ(Data("b.txt"), "B");

    // File patch: the first of two new files arrives, the second is missing.
    const std::string list = FileLine("a.txt", "2", "A2") + FileLine("c.txt", "1", "C");
    Serve("Android/Patch/patchfile.txt", list);
    Serve("Android/Patch/a.txt", "A2");
    {
        auto run = Patch();
        EXPECT_TRUE(run.patcher->Failed());
    }
    // Finished files are recorded apart from patchfile.txt. The next run compares against the old
    // base plus this record, so a.txt at revision 2 counts as done and only c.txt is left.
    EXPECT_EQ(Data("downloadedfile.txt"), FileLine("a.txt", "2", "A2"));
    EXPECT_EQ(Data("patchfile.txt"), FileLine("a.txt", "1", "A"));  // the old base stays until a pass completes
    Serve("Android/Patch/c.txt", "C");
    {
        auto run = Patch();
        EXPECT_EQ(run.patcher->State(), State::End) << run.patcher->LastError();
        EXPECT_EQ(run.patcher->Fetched(), std::vector<std::string>{"c.txt"});
    }
    EXPECT_EQ(Requests("Android/Patch/a.txt"), 1);
    EXPECT_EQ(Data("patchfile.txt"), list);
    EXPECT_EQ(Data("a.txt"), "A2");
}

TEST_F(PatchSystemTest, APartFileLeftByACutDownloadIsContinued) {
    const std::string big(200000, 'x');
    const std::string zip = Zip({{"patchfile.txt", ""}, {"big.bin", big}});
    Serve("Android/ZipFile/data.zip", zip);
    Serve("Android/ZipFile/zipfile.txt", ArchiveLine("data.zip", zip));
    Serve("Android/Patch/patchfile.txt", "");
    // What a download stopped halfway leaves behind.
    fs::create_directories(Datas() / "zipfile");
    // The temporary stream closes at the end of this statement, so the half file is fully written
    // before the patcher looks for it. It is a true prefix of the archive; any other bytes would
    // fail the checksum once the rest was added.
    std::ofstream(Datas() / "zipfile/data.zip.part", std::ios::binary) << zip.substr(0, zip.size() / 2);
    auto run = Patch();
    EXPECT_EQ(run.patcher->State(), State::End) << run.patcher->LastError();
    EXPECT_EQ(Data("big.bin"), big);
    // A single request was enough: a rest joined at the wrong place would fail the checksum and
    // cost another attempt.
    EXPECT_EQ(Requests("Android/ZipFile/data.zip"), 1);
}

TEST_F(PatchSystemTest, ADownloadWhoseBytesDoNotMatchItsChecksumIsRetriedThenReported) {
    Content c;
    ServeInitial(c);
    { auto run = Patch(); ASSERT_EQ(run.patcher->State(), State::End) << run.patcher->LastError(); }

    Serve("Android/Patch/patchfile.txt", FileLine("db_db", "2", "the right bytes") + FileLine("s001_a", "1", c.song) +
                                             FileLine("sub/extra.bin", "1", c.extra));
    // Both texts are 15 bytes long, so the size matches the list and only the MD5 can tell them
    // apart.
    Serve("Android/Patch/db_db", "the wrong bytes");
    std::vector<std::string> errors;
    int answer = 0;  // 0: quit, 1: retry once the server is mended
    // The hook holds references to errors and answer and reads answer when it is called, so
    // changing the variable between runs is enough to change the reaction.
    content::PatchSystem::settings.showError = [&](const std::string& message, std::function<void()> retry,
                                                   std::function<void()> quit) {
        errors.push_back(message);
        if (answer == 1) {
            // The right file must be in place before retry is called, or the new attempts would
            // meet the wrong bytes again.
            Serve("Android/Patch/db_db", "the right bytes");
            retry();
        } else {
            quit();
        }
    };
    {
        auto run = Patch();
        EXPECT_TRUE(run.patcher->Failed());
        EXPECT_EQ(quits, 1);
    }
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("checksum mismatch"), std::string::npos) << errors[0];
    // One report stands for three attempts: the player is asked only after the automatic tries are
    // used up.
    EXPECT_EQ(Requests("Android/Patch/db_db"), 3);
    EXPECT_EQ(Data("db_db"), c.db);  // the old file stays whole
    EXPECT_FALSE(Has("downloadedfile.txt"));
    // The rejected bytes are removed, since a later run would otherwise try to continue from them.
    EXPECT_FALSE(Has("db_db.part"));

    answer = 1;
    {
        auto run = Patch();
        EXPECT_EQ(run.patcher->State(), State::End) << run.patcher->LastError();
    }
    // The second run fails once more before its hook mends the server, so the two runs report one
    // error each.
    EXPECT_EQ(errors.size(), 2u);
    EXPECT_EQ(Data("db_db"), "the right bytes");
    EXPECT_EQ(quits, 1);
}

TEST_F(PatchSystemTest, AMaliciousListWritesAndDeletesNothingOutsideItsNames) {
    Content c;
    ServeInitial(c);
    { auto run = Patch(); ASSERT_EQ(run.patcher->State(), State::End) << run.patcher->LastError(); }
    // The file lies beside the data folder, exactly where "../victim" would lead from inside it.
    std::ofstream(data_ / "victim") << "keep me";

    std::string list = FileLine("db_db", "2", "new db");
    // The last two names are well formed but belong to the patcher's own bookkeeping, so they have
    // to be refused as well; a listed patchversion could otherwise replace the mark of a complete
    // install.
    for (const char* name : {"../victim", "/etc/passwd", "a\\b", "sub//x", "./y", "C:x", "patchversion", "zipfile/z"})
        list += FileLine(name, "9", "evil");
    // One faulty line makes the absence of other names doubtful. sub/extra.bin is missing from
    // this list and s001_a is unreadable in it, yet both must stay.
    list += "s001_a\t1\tnot a size\t" + engine::Md5Hex(c.song) + "\n";  // malformed: nothing is deleted
    Serve("Android/Patch/patchfile.txt", list);
    Serve("Android/Patch/db_db", "new db");
    // Serves a real file at the place "../victim" names on the server too, so a request for it
    // would succeed and the refusal cannot be mistaken for a 404.
    Serve("Android/victim", "evil");
    {
        auto run = Patch();
        // Refused names do not fail the run: the good line is still applied and the patch reaches
        // its end.
        EXPECT_EQ(run.patcher->State(), State::End) << run.patcher->LastError();
        EXPECT_EQ(run.patcher->Fetched(), std::vector<std::string>{"db_db"});
    }
    EXPECT_EQ(data_.Read("victim"), "keep me");
    EXPECT_EQ(Data("db_db"), "new db");
    EXPECT_TRUE(Has("s001_a"));
    EXPECT_TRUE(Has("sub/extra.bin"));
    EXPECT_EQ(Data("patchfile.txt"), c.List());  // a damaged list is not the next base
    EXPECT_EQ(Data("patchversion"), "");
    std::vector<std::string> names;
    // Walks the whole temporary folder, not just datas, so a stray file in either place breaks the
    // comparison. The names are sorted because directory iteration has no fixed order.
    for (const auto& entry : fs::recursive_directory_iterator(data_.path()))
        names.push_back(fs::relative(entry.path(), data_.path()).string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"datas", "datas/db_db", "datas/downloadedfile.txt", "datas/patchfile.txt",
                                               "datas/patchversion", "datas/s001_a", "datas/sub", "datas/sub/extra.bin",
                                               "victim"}));
}

TEST_F(PatchSystemTest, AnArchiveWithATraversalEntryIsRefused) {
    const std::string zip = Zip({{"ok.txt", "fine"}, {"../evil.txt", "evil"}});
    Serve("Android/ZipFile/data.zip", zip);
    // The size and checksum are right, so the archive passes the download check and the refusal
    // comes from unpacking.
    Serve("Android/ZipFile/zipfile.txt", ArchiveLine("data.zip", zip));
    auto run = Patch();
    EXPECT_TRUE(run.patcher->Failed());
    EXPECT_NE(run.patcher->LastError().find("cannot be unpacked"), std::string::npos) << run.patcher->LastError();
    EXPECT_FALSE(fs::exists(data_ / "evil.txt"));
    // ok.txt stands before the bad entry, so its absence shows that the whole archive is rejected
    // and not just the part from the bad name on.
    EXPECT_FALSE(Has("ok.txt"));
    EXPECT_FALSE(Has("patchversion"));
    // A refused archive is not recorded as unpacked, so a later run will not skip it.
    EXPECT_FALSE(Has("zipfile/downloadedfile.txt"));
}

TEST_F(PatchSystemTest, AFailedListRequestIsAnErrorNotAnEmptyList) {
    std::vector<std::string> errors;
    content::PatchSystem::settings.showError = [&](const std::string& message, std::function<void()>,
                                                   std::function<void()> quit) {
        errors.push_back(message);
        quit();
    };
    {
        auto run = Patch();  // nothing served: zipfile.txt is a 404
        EXPECT_TRUE(run.patcher->Failed());
    }
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("zipfile.txt: HTTP error (status 404)"), std::string::npos) << errors[0];
    // A 404 uses up the same three attempts as other failures before the error is shown.
    EXPECT_EQ(Requests("Android/ZipFile/zipfile.txt"), 3);
    EXPECT_FALSE(Has("patchversion"));
    EXPECT_EQ(quits, 1);

    // The same for the file list of an installed content: nothing changes.
    Content c;
    ServeInitial(c);
    { auto run = Patch(); ASSERT_EQ(run.patcher->State(), State::End) << run.patcher->LastError(); }
    Unserve("Android/Patch/patchfile.txt");
    {
        auto run = Patch();
        EXPECT_TRUE(run.patcher->Failed());
        // The state stays at the stage that failed, which shows that the initial patch was passed
        // over.
        EXPECT_EQ(run.patcher->State(), State::FilePatch_Start);
    }
    EXPECT_EQ(Data("patchfile.txt"), c.List());
    // Had the failed request been read as an empty list, every installed file would have counted
    // as dropped and been deleted.
    EXPECT_TRUE(Has("s001_a"));
}

TEST_F(PatchSystemTest, OnlyAnHttpsAddressIsUsed) {
    // Besides the scheme, the closing slash is required, because file paths are appended directly
    // to the address. Plain HTTP is refused even for loopback, as the settings here leave
    // allowLoopbackHttp at its default.
    for (const std::string address : {"", "http://127.0.0.1:1/content/", "http://example.com/content/", "ftp://x/",
                                      "https://127.0.0.1:1/no-slash"}) {
        content::PatchSystem::WebAddress = address;
        auto run = Patch();
        EXPECT_TRUE(run.patcher->Failed()) << address;
        // State None means the address was rejected before any stage of the patch began.
        EXPECT_EQ(run.patcher->State(), State::None) << address;
        EXPECT_FALSE(Has("patchversion")) << address;
    }
}

}  // namespace
}  // namespace patch_test

namespace patch_test {
namespace {

// A transfer that stops moving is stopped by the patcher's clock and does not count as done. (When a
// step finishes every transfer, curl's low-speed limit set from the same stall time stops it: curl
// averages the speed over its last seconds, which makes that case too slow for a unit test.)
TEST_F(PatchSystemTest, AStalledTransferIsStoppedRetriedAndReported) {
    const std::string zip = Zip({{"big.bin", std::string(100000, 'z')}});
    StallingServer server(ArchiveLine("data.zip", zip), zip);
    ASSERT_GT(server.port(), 0);
    content::PatchSystem::WebAddress = "http://127.0.0.1:" + std::to_string(server.port()) + "/";
    auto& settings = content::PatchSystem::settings;
    // The stalling server speaks plain HTTP, so this exception for loopback addresses is needed to
    // reach it at all.
    settings.http.allowLoopbackHttp = true;
    // A transfer must span several steps here; otherwise the patcher would get no turn in which to
    // notice that it has stalled.
    settings.http.finishWithinStep = false;
    settings.fetch.attempts = 2;
    settings.fetch.stallTime = std::chrono::milliseconds(300);
    int errors = 0;
    settings.showError = [&](const std::string&, std::function<void()>, std::function<void()> quit) {
        ++errors;
        quit();
    };
    const auto start = std::chrono::steady_clock::now();
    // The empty callback is there only to reach the second argument. That limit is in the world's
    // virtual time, so it is generous, while the real time is bounded separately through took.
    auto run = Patch([](content::PatchSystem&) {}, 3600);
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_TRUE(run.patcher->Failed());
    EXPECT_EQ(errors, 1);
    // Equals fetch.attempts: the first transfer and one retry, and then the error is reported.
    EXPECT_EQ(server.fileRequests(), 2);
    EXPECT_LT(took, std::chrono::seconds(10));
    EXPECT_LT(run.patcher->Percent(), 1.0);  // the stalled bytes are not counted as done
    EXPECT_FALSE(Has("zipfile/downloadedfile.txt"));
    // A transfer that was cut off must not appear under its final name, or a later run could take
    // it for a complete archive.
    EXPECT_FALSE(Has("zipfile/data.zip"));
    EXPECT_FALSE(Has("patchversion"));
}

}  // namespace
}  // namespace patch_test
