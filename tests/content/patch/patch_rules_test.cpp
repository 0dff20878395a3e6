// The patcher's rules as tables: safe names, list lines, the size text, progress, checksums.
#include <gtest/gtest.h>

#include "content/patch/content_name.h"
#include "content/patch/file_check_sum.h"
#include "content/patch/patch_list.h"
#include "content/patch/patch_progress.h"
#include "tests/content/temp_folder.h"

namespace {

// Checks the patcher's small rules by feeding fixed inputs and comparing results, with no server
// or game world involved. List text goes in and comes out as entries plus a count of faulty lines;
// byte counts come out as text, and transfer steps as a percentage. The progress test carries one
// object through all its steps, so their order matters there. Only the checksum test touches the
// disk, in a temporary folder.
TEST(PatchRules, OnlyRelativeNamesOfPlainSegmentsAreSafe) {
    for (const char* name : {"db_db", "s001_a", "sub/extra.bin", "a-b/c_d/e.f", "..a", "a..b"})
        EXPECT_FALSE(content::UnsafeContentName(name)) << name;
    // Refused are empty and dot segments, a leading or trailing slash, backslash, colon, blanks,
    // control characters and bytes beyond ASCII. Dots inside a longer segment, as in "..a", are
    // accepted above.
    for (const char* name : {"", "/etc/x", "../x", "a/../b", "a/./b", ".", "..", "a//b", "a/", "a\\b", "C:x", "a b",
                             "a\tb", "\xc3\xa9", "a\nb"})
        EXPECT_TRUE(content::UnsafeContentName(name)) << name;
}

TEST(PatchRules, ListLinesAreCheckedAndFaultyOnesCounted) {
    const std::string md5 = "0123456789ABCDEF0123456789abcdef";
    // The six faults are ../x, short, size, size2, nosum and badsum. The ../x line ends in a lone
    // \r: if that did not end a line, it would merge with the next one and the count would be 5.
    const std::string text = "** a comment\r\n"
                             "db_db\t7\t12\t" + md5 + "\r\n"
                             "\n"
                             "x ** also a comment\n"
                             "db_db\t8\t13\t" + md5 + "\n"  // listed again: ignored, no fault
                             "../x\t1\t1\t" + md5 + "\r"
                             "short\t1\n"
                             "size\t1\t-3\t" + md5 + "\n"
                             "size2\t1\t12a\t" + md5 + "\n"
                             "nosum\t1\t3\n"
                             "badsum\t1\t3\tnot-hex-not-hex-not-hex-not-hex!\n"
                             "sub/s001_a\tabc\t0\t" + md5;
    const auto list = content::ParsePatchList(text, content::PatchListKind::Files, "patchfile.txt");
    EXPECT_EQ(list.malformed, 6);
    ASSERT_EQ(list.entries.size(), 2u);
    const auto* db = list.entries.Find("db_db");
    ASSERT_NE(db, nullptr);
    // The first of two lines for one name wins, and the checksum is stored in lower case.
    EXPECT_EQ(*db, (content::PatchData{"7", 12, "0123456789abcdef0123456789abcdef"}));
    ASSERT_NE(list.entries.Find("sub/s001_a"), nullptr);
    EXPECT_EQ(list.entries.Find("sub/s001_a")->index, "abc");

    // Archive lines have no revision field, so the entry gets "0" as its index.
    const auto archives = content::ParsePatchList("data_1.zip\t100\t" + md5 + "\ndata_2.zip\t5\n",
                                                  content::PatchListKind::Archives, "zipfile.txt");
    EXPECT_EQ(archives.malformed, 1);
    ASSERT_EQ(archives.entries.size(), 1u);
    EXPECT_EQ(*archives.entries.Find("data_1.zip"), (content::PatchData{"0", 100, "0123456789abcdef0123456789abcdef"}));
}

TEST(PatchRules, SizeTexts) {
    // The unit is chosen from the bytes before rounding: 1048575 is under 1 MB, yet 1023.999 KB
    // prints as 1024.00 KB.
    const std::pair<std::int64_t, const char*> cases[] = {
        {1572864, "1.50 MB"}, {512000, "500.00 KB"}, {0, "0.00 KB"}, {1048575, "1024.00 KB"},
        {1048576, "1.00 MB"}, {512, "0.50 KB"},      {12187170, "11.62 MB"}};
    for (const auto& [bytes, text] : cases) EXPECT_EQ(content::PatchSizeText(bytes), text) << bytes;
}

TEST(PatchRules, ProgressCountsEachFileOnceAndStaysInRange) {
    content::PatchProgress progress;
    // A total of zero counts as complete, which also avoids dividing by zero.
    progress.Reset(0);
    EXPECT_DOUBLE_EQ(progress.Percent(), 100.0);

    progress.Reset(1000);
    EXPECT_DOUBLE_EQ(progress.Percent(), 0.0);
    progress.BeginFile(400);
    progress.SetFileBytes(200);
    EXPECT_DOUBLE_EQ(progress.Percent(), 20.0);
    progress.AbortFile();  // a failed transfer, then the retry
    progress.BeginFile(400);
    progress.SetFileBytes(5000);  // more than listed: only the listed size counts
    EXPECT_DOUBLE_EQ(progress.Percent(), 40.0);
    progress.CompleteFile();
    EXPECT_EQ(progress.done(), 400);
    // 400 done plus 900 would be 130% of 1000, so the result is capped.
    progress.BeginFile(900);  // a list whose sizes add up to more than its total
    progress.SetFileBytes(900);
    EXPECT_DOUBLE_EQ(progress.Percent(), 100.0);
    // A negative count is taken as 0, leaving the 400 completed bytes.
    progress.SetFileBytes(-5);
    EXPECT_DOUBLE_EQ(progress.Percent(), 40.0);
}

TEST(PatchRules, CheckSumOfAFileOrException) {
    content_test::TempFolder folder;
    folder.Write("a.txt", "abc");
    EXPECT_EQ(Utility::FileCheckSum::checkMD5((folder / "a.txt").string()), "900150983cd24fb0d6963f7d28e17f72");
    // A missing file or a folder yields this word instead of a throw, and it can equal no MD5
    // text.
    EXPECT_EQ(Utility::FileCheckSum::checkMD5((folder / "missing").string()), "Exception");
    EXPECT_EQ(Utility::FileCheckSum::checkMD5(folder.path().string()), "Exception");
}

}  // namespace
