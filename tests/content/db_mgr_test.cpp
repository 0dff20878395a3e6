// DBMgr: reading the tables all or nothing, string lookups, the level curve, the three list files.
#include "content/db_mgr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/asset_bundle_mgr.h"
#include "content/language_code.h"
#include "engine/core/log.h"
#include "engine/io/content_cipher.h"
#include "tests/content/sample_tables.h"
#include "tests/content/temp_folder.h"

namespace {

using content::DBMgr;

// Drives the DBMgr singleton against a temporary data folder: a test seals tables or writes list
// files there, calls a reader, then checks the tables, the files left behind and the captured log.
// The singleton, its IsReadTable flag, the data path and the log sink all outlive a test, so SetUp
// sets them afresh and TearDown hands the sink back.
class DBMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        DBMgr::Release();
        DBMgr::IsReadTable = false;
        content::AssetBundleMgr::SetDatasPath(folder.path());
        // The lambda holds `this`, so it must not outlive the fixture; TearDown restores the old
        // sink while `log` still exists. Lines arrive as views and are copied into owned strings.
        previousSink = engine::SetLogSink([this](engine::LogLevel, std::string_view line) { log.emplace_back(line); });
    }
    void TearDown() override {
        engine::SetLogSink(previousSink);
        DBMgr::Release();
    }
    bool Logged(const std::string& text) const {
        for (const auto& line : log)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

    content_test::TempFolder folder;
    std::vector<std::string> log;
    engine::LogSink previousSink;
};

std::vector<std::uint8_t> SealedSample() {
    auto plain = content::WriteDBTables(content_test::SampleTables(), content_test::SampleFilterOrder());
    return engine::EncipherContent(*plain);
}

TEST_F(DBMgrTest, ReadDBFillsEveryTable) {
    ASSERT_TRUE(DBMgr::Ins().ReadDB(SealedSample()).ok());
    // The expected order is not alphabetical, so a table that sorted its keys would fail here.
    EXPECT_EQ(DBMgr::Ins().SongTable.Keys(), (std::vector<std::string>{"b02", "a01"}));
    EXPECT_EQ(DBMgr::Ins().ExpTable.size(), 2u);
    EXPECT_TRUE(DBMgr::Ins().FilterTable.count("운영자"));
}

TEST_F(DBMgrTest, MalformedTablesFailAndLeaveTheTablesAsTheyWere) {
    auto& db = DBMgr::Ins();
    ASSERT_TRUE(db.ReadDB(SealedSample()).ok());
    auto plain = content::WriteDBTables(content_test::SampleTables(), content_test::SampleFilterOrder());
    plain->resize(plain->size() - 3);  // the last table is cut short
    // The shortened bytes are sealed again, so the seal is intact and the failure has to come from
    // parsing the tables.
    const auto result = db.ReadDB(engine::EncipherContent(*plain));
    ASSERT_FALSE(result.ok());
    EXPECT_NE(result.error().message.find("LoadingTable"), std::string::npos) << result.error().message;
    EXPECT_EQ(db.LastError(), result.error().message);
    EXPECT_EQ(db.SongTable.size(), 2u);
    // The telling check: this is the table the cut hit, yet it must still hold the two rows of the
    // first read.
    EXPECT_EQ(db.LoadingTable.size(), 2u);

    // Bytes sealed with another key (or changed on the way) are refused before any table is read.
    auto sealed = SealedSample();
    sealed[sealed.size() / 2] ^= 1;
    EXPECT_FALSE(db.ReadDB(sealed).ok());
    EXPECT_EQ(db.SongTable.size(), 2u);
}

TEST_F(DBMgrTest, GetStringFallsBackToTheKey) {
    content::StringTable table;
    table.Add("Finished Download", "Done");
    auto& db = DBMgr::Ins();
    ASSERT_TRUE(db.ReadString(engine::EncipherContent(*content::WriteStringTable(table)), "en").ok());
    EXPECT_EQ(db.GetString("Finished Download"), "Done");
    EXPECT_EQ(db.GetString("Error.LackOfGoods"), "Error.LackOfGoods");
}

TEST_F(DBMgrTest, GetLevelExpWalksTheCurve) {
    auto& db = DBMgr::Ins();
    // Rows hold running totals. The level is that of the first row whose total is above the
    // player's, and exp is what exceeds the row before: 130 is past 100 but below 250, so level 2
    // with 130 - 100 = 30.
    db.ExpTable = {DB::Exp{1, 100, 0}, DB::Exp{2, 250, 0}};
    const struct { std::int32_t total, level, exp; } cases[] = {
        {0, 1, 0}, {99, 1, 99}, {100, 2, 0}, {130, 2, 30}, {249, 2, 149},
        {250, -5, -6}, {900, -5, -6},  // at or past the last row: the caller's values stay
    };
    for (const auto& c : cases) {
        // Values no row can produce, so untouched outputs can be told from written ones.
        std::int32_t level = -5, exp = -6;
        db.GetLevelExp(c.total, level, exp);
        EXPECT_EQ(level, c.level) << c.total;
        EXPECT_EQ(exp, c.exp) << c.total;
    }
}

TEST_F(DBMgrTest, FileListsSkipMalformedLinesWithALogLine) {
    folder.Write("patchfile.txt",
                 "db_db\t3\t100\t0123456789abcdef0123456789abcdef\r\n"
                 "** a comment\t1\t1\n"
                 "\n"
                 "en_db\t2\t50\n"          // three fields: no checksum
                 "broken\t1\n"             // too few fields
                 "bad_size\t1\tten\tx\n"   // not a number
                 "db_db\t4\t1\tx\n");      // a name listed twice
    auto& db = DBMgr::Ins();
    db.SetPatchFileList();
    ASSERT_EQ(db.PatchFileList.Keys(), (std::vector<std::string>{"db_db", "en_db"}));
    // The first line ends in \r\n, so the checksum must come back without the \r. Revision 3, not
    // 4, shows that the first of two equal names wins.
    EXPECT_EQ(*db.PatchFileList.Find("db_db"), (content::PatchData{"3", 100, "0123456789abcdef0123456789abcdef"}));
    EXPECT_EQ(*db.PatchFileList.Find("en_db"), (content::PatchData{"2", 50, ""}));
    EXPECT_TRUE(Logged("patchfile.txt:5: skipped"));
    EXPECT_TRUE(Logged("patchfile.txt:6: skipped"));
    EXPECT_TRUE(Logged("patchfile.txt:7: skipped"));

    db.SetExceptionFileList();  // no such file
    EXPECT_TRUE(db.ExceptionFileList.empty());
}

TEST_F(DBMgrTest, DownloadListSkipsShortLinesAndIsRebuiltOnEveryCall) {
    folder.Write("myunlocksongdownloadfile.txt", "a01\t3\nx\n\nb02\t0\n");
    auto& db = DBMgr::Ins();
    db.SetMyUnlockSongDownloadList();
    EXPECT_EQ(db.MyUnlockSongDownLoadList.Keys(), (std::vector<std::string>{"a01", "b02"}));
    // An empty file must empty the list; entries of the first call may not linger.
    folder.Write("myunlocksongdownloadfile.txt", "");
    db.SetMyUnlockSongDownloadList();
    EXPECT_TRUE(db.MyUnlockSongDownLoadList.empty());
}

TEST_F(DBMgrTest, ContainsMyUnlockSongNeedsListRevisionEqualAndTheFile) {
    // This list names bundles (a01_a) while the download list names songs (a01); the lookup joins
    // them by adding "_a".
    folder.Write("exceptionfile.txt", "a01_a\t7\t10\tx\nb02_a\t2\t10\tx\n");
    folder.Write("myunlocksongdownloadfile.txt", "a01\t7\nb02\t1\nc03\t1\n");
    folder.Write("a01_a", "bundle");
    folder.Write("b02_a", "bundle");
    auto& db = DBMgr::Ins();
    db.SetExceptionFileList();
    db.SetMyUnlockSongDownloadList();
    EXPECT_TRUE(db.ContainsMyUnlockSongDownLoadList("a01"));
    EXPECT_FALSE(db.ContainsMyUnlockSongDownLoadList("b02"));  // revision 1 recorded, 2 listed
    EXPECT_TRUE(Logged("!!! ContainsMyUnlockSongDownLoadList(b02) : Not Equal index = 1 : 2"));
    EXPECT_FALSE(db.ContainsMyUnlockSongDownLoadList("c03"));
    EXPECT_TRUE(Logged("Not Find ExceptionFileList = c03_a"));
    EXPECT_FALSE(db.ContainsMyUnlockSongDownLoadList("zzz"));
    // Both lists stay loaded and still agree, so the missing bundle alone turns the answer from
    // true to false.
    std::filesystem::remove(folder / "a01_a");
    EXPECT_FALSE(db.ContainsMyUnlockSongDownLoadList("a01"));
    EXPECT_TRUE(Logged("Not Find File = "));
}

TEST_F(DBMgrTest, AddMyUnlockSongRecordsTheListedRevisionOrZeroAndRewritesTheFile) {
    folder.Write("exceptionfile.txt", "a01_a\t7\t10\tx\n");
    folder.Write("a01_a", "bundle");
    auto& db = DBMgr::Ins();
    db.SetExceptionFileList();
    db.AddMyUnlockSongDownLoadList("a01");
    db.AddMyUnlockSongDownLoadList("n99");  // not in the exception list
    // n99 has no n99_a row to take a revision from, so 0 is recorded. It is in the list all the
    // same, but the lookup below still refuses it for want of that row.
    EXPECT_EQ(folder.Read("myunlocksongdownloadfile.txt"), "a01\t7\nn99\t0\n");
    EXPECT_FALSE(std::filesystem::exists(folder / "myunlocksongdownloadfile.txt.tmp"));
    EXPECT_TRUE(db.ContainsMyUnlockSongDownLoadList("a01"));
    EXPECT_FALSE(db.ContainsMyUnlockSongDownLoadList("n99"));
}

TEST_F(DBMgrTest, ReadTableRunsOnceAndMissingBundlesLeaveEmptyTables) {
    auto& db = DBMgr::Ins();
    // True means this call did the reading, not that tables were found: the folder is empty here.
    // The flag it sets makes the second call return false.
    EXPECT_TRUE(db.ReadTable());
    EXPECT_TRUE(DBMgr::IsReadTable);
    EXPECT_TRUE(db.SongTable.empty());
    EXPECT_FALSE(db.ReadTable());
}

TEST_F(DBMgrTest, ReadingFromTheDataFolderRefusesMissingOrDamagedTablesNamingTheFile) {
    auto& db = DBMgr::Ins();
    auto missing = db.ReadFromDataFolder();
    ASSERT_FALSE(missing);
    EXPECT_NE(missing.error().message.find("db_db"), std::string::npos) << missing.error().message;
    // Unlike ReadTable, a failed read leaves the flag down, and the next call does look at the
    // folder again: it reports the damaged file.
    EXPECT_FALSE(DBMgr::IsReadTable);
    folder.Write("db_db", "not a bundle");
    auto damaged = db.ReadFromDataFolder();
    ASSERT_FALSE(damaged);
    EXPECT_NE(damaged.error().message.find("db_db"), std::string::npos) << damaged.error().message;
    EXPECT_FALSE(DBMgr::IsReadTable);
}

TEST(LanguageCode, TheEightLanguagesHaveCodesAndEveryOtherReadsEnglish) {
    // Several codes differ from the ISO ones (jp, kr, sp, vn), and "KO" shows that case is
    // ignored. An empty code reads English like an unlisted one.
    const struct { const char* iso; const char* code; } cases[] = {
        {"id", "id"}, {"ja", "jp"}, {"ko", "kr"}, {"KO", "kr"}, {"pt", "pt"}, {"ru", "ru"}, {"es", "sp"},
        {"th", "th"}, {"vi", "vn"}, {"en", "en"}, {"it", "en"}, {"zh", "en"}, {"sv", "en"}, {"", "en"}};
    for (const auto& c : cases) EXPECT_EQ(content::LanguageCode(c.iso), c.code) << c.iso;
}

}  // namespace
