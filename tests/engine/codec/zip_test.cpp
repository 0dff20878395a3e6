// Zip listing, reading and safe extraction; the archives are made in the test with libzip.
#include "engine/codec/zip_archive.h"
#include "engine/codec/zip_extract.h"

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include <gtest/gtest.h>
#include <zip.h>

namespace {

namespace fs = std::filesystem;

// One archive member to write. For a symbolic link, content holds the link's target, because that
// is how zip files store it.
struct Entry {
    std::string name;
    std::string content;
    bool symlink = false;
};

class ZipTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name together keep tests that run at the same time in
        // separate processes out of each other's folders.
        root_ = fs::temp_directory_path() / ("zip_test_" + std::to_string(::getpid()) + "_" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that died before TearDown may have left a folder with the same name, so the test
        // starts by clearing it.
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    void TearDown() override { fs::remove_all(root_); }

    // Writes the entries in the given order and returns the archive's path. Since it returns a
    // value it can't use ASSERT_ checks, which need a void function; a failure is recorded and the
    // code carries on.
    fs::path MakeZip(const std::string& file, const std::vector<Entry>& entries) {
        const fs::path path = root_ / file;
        int error = 0;
        // ZIP_TRUNCATE empties an existing file, so one test can build the same file name again
        // and again without keeping old entries.
        zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        EXPECT_NE(archive, nullptr);
        for (const auto& e : entries) {
            zip_int64_t index;
            // Only an empty entry whose name ends in a slash becomes a folder. The name must not
            // be empty when the content is, because back() is called on it.
            if (!e.content.empty() || e.name.back() != '/') {
                // The last argument, 0, leaves the buffer with the caller. libzip reads it as late
                // as zip_close, so the strings in entries must live until then; they do, as the
                // caller holds the vector.
                zip_source_t* source = zip_source_buffer(archive, e.content.data(), e.content.size(), 0);
                index = zip_file_add(archive, e.name.c_str(), source, ZIP_FL_ENC_RAW);
            } else {
                index = zip_dir_add(archive, e.name.c_str(), ZIP_FL_ENC_RAW);
            }
            EXPECT_GE(index, 0) << e.name;
            // Unix keeps the file mode in the upper 16 bits of the external attributes: S_IFLNK |
            // 0777 is 0xA1FF, stored as 0xA1FF0000. Without it the entry would be an ordinary file
            // holding the target's path.
            if (e.symlink)
                zip_file_set_external_attributes(archive, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX,
                                                 static_cast<zip_uint32_t>(S_IFLNK | 0777) << 16);
        }
        // The archive is written to disk here, so the path is of no use to a reader before this
        // succeeds.
        EXPECT_EQ(zip_close(archive), 0);
        return path;
    }

    // A missing file gives an empty string instead of an error, so a comparison with the expected
    // text simply fails.
    static std::string ReadText(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    fs::path root_;
};

TEST_F(ZipTest, ListsAndReadsEntries) {
    const auto path = MakeZip("a.zip", {{"songs/", ""}, {"songs/s001_a", "music bytes"}, {"zipfile.txt", "list"}});
    auto archive = engine::ZipArchive::Open(path);
    ASSERT_TRUE(archive) << archive.error().message;
    const auto& entries = archive->Entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_TRUE(entries[0].directory);
    EXPECT_EQ(entries[1].name, "songs/s001_a");
    EXPECT_EQ(entries[1].size, 11u);
    auto bytes = archive->Read(entries[1], 100);
    ASSERT_TRUE(bytes) << bytes.error().message;
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "music bytes");
    // The entry has 11 bytes, so a cap of 10 is one too few and the read must fail rather than
    // return a shortened result.
    EXPECT_FALSE(archive->Read(entries[1], 10));  // past the cap

    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> raw((std::istreambuf_iterator<char>(in)), {});
    auto fromBytes = engine::ZipArchive::OpenBytes(raw, "memory");
    ASSERT_TRUE(fromBytes);
    EXPECT_EQ(fromBytes->Entries().size(), 3u);
    // A zip keeps its central directory and end record at the end of the file, so the first half
    // alone can't be opened.
    EXPECT_FALSE(engine::ZipArchive::OpenBytes(std::span(raw.data(), raw.size() / 2), "half"));
    EXPECT_FALSE(engine::ZipArchive::Open(root_ / "missing.zip"));
}

TEST_F(ZipTest, ExtractsIntoTheFolderReplacingOldFilesAndLeavesNoTemporaryFolder) {
    const fs::path data = root_ / "datas";
    fs::create_directories(data);
    std::ofstream(data / "old.txt") << "old";
    std::ofstream(data / "keep.txt") << "keep";
    const auto path = MakeZip("a.zip", {{"old.txt", "new"}, {"sub/", ""}, {"sub/deep/x.bin", "xyz"}});
    auto files = engine::ExtractZip(path, data);
    ASSERT_TRUE(files) << files.error().message;
    // The result lists files only, in archive order and relative to the target: "sub/" is left
    // out, and "sub/deep" is made although it has no entry of its own.
    EXPECT_EQ(*files, (std::vector<std::string>{"old.txt", "sub/deep/x.bin"}));
    EXPECT_EQ(ReadText(data / "old.txt"), "new");
    EXPECT_EQ(ReadText(data / "keep.txt"), "keep");
    EXPECT_EQ(ReadText(data / "sub/deep/x.bin"), "xyz");
    int count = 0;
    // rfind with position 0 matches only at the start of the name, so this adds 1 for each
    // leftover whose name begins with ".unzip".
    for (const auto& item : fs::directory_iterator(data)) count += item.path().filename().string().rfind(".unzip", 0) == 0;
    EXPECT_EQ(count, 0);
}

TEST_F(ZipTest, RefusesEachUnsafeNameKindAndWritesNothing) {
    const struct {
        Entry bad;
        const char* reason;
    } cases[] = {
        {{"../escape.txt", "x"}, "parent reference"},
        {{"sub/../../escape.txt", "x"}, "parent reference"},
        {{"/tmp/absolute.txt", "x"}, "absolute"},
        {{"sub\\..\\win.txt", "x"}, "backslash"},
        {{"C:/drive.txt", "x"}, "drive letter"},
        {{"c:drive.txt", "x"}, "drive letter"},
        {{"a//b.txt", "x"}, "empty or"},
        {{"./dot.txt", "x"}, "empty or"},
        {{"link", "/etc/passwd", true}, "symbolic link"},
    };
    for (const auto& c : cases) {
        const fs::path data = root_ / "datas";
        fs::remove_all(data);
        // The harmless entry comes first on purpose: code that wrote entries while still checking
        // names would leave fine.txt behind.
        const auto path = MakeZip("bad.zip", {{"fine.txt", "fine"}, c.bad});
        auto files = engine::ExtractZip(path, data);
        ASSERT_FALSE(files) << c.bad.name << " gave " << (files ? files->back() : "");
        // Matching the reason makes sure that each name is refused by the rule it is meant for,
        // and not by another one that happens to catch it.
        EXPECT_NE(files.error().message.find(c.reason), std::string::npos) << files.error().message;
        EXPECT_FALSE(fs::exists(data / "fine.txt")) << c.bad.name;
    }
    EXPECT_FALSE(fs::exists(root_.parent_path() / "escape.txt"));
    // libzip shows control bytes of names not marked UTF-8 as printable code page 437 glyphs, so this
    // one is checked on the name alone.
    EXPECT_TRUE(engine::UnsafeZipEntryName("ctrl\x01.txt"));
    EXPECT_FALSE(engine::UnsafeZipEntryName("songs/s001_a"));
    // One trailing slash marks a folder and is accepted, unlike the empty part inside "a//b.txt".
    EXPECT_FALSE(engine::UnsafeZipEntryName("sub/dir/"));
}

TEST_F(ZipTest, CapsTheTotalSizeAndRefusesPathsThroughExistingLinks) {
    const auto path = MakeZip("big.zip", {{"a.bin", std::string(3000, 'a')}, {"b.bin", std::string(3000, 'b')}});
    // Each file fits under 5000 bytes but the two add up to 6000, so only a running total can
    // catch this. a.bin must be absent as well, although it would have fitted.
    auto capped = engine::ExtractZip(path, root_ / "datas", {.maxTotalBytes = 5000});
    ASSERT_FALSE(capped);
    EXPECT_NE(capped.error().message.find("limit"), std::string::npos);
    EXPECT_FALSE(fs::exists(root_ / "datas" / "a.bin"));

    const fs::path outside = root_ / "outside";
    fs::create_directories(outside);
    fs::create_directories(root_ / "linked");
    // The entry name "sub/x.txt" is harmless by itself; the link already on disk would carry the
    // write into the outside folder. Checking names alone can't detect that.
    fs::create_directory_symlink(outside, root_ / "linked" / "sub");
    auto linked = engine::ExtractZip(MakeZip("l.zip", {{"sub/x.txt", "x"}}), root_ / "linked");
    ASSERT_FALSE(linked);
    EXPECT_FALSE(fs::exists(outside / "x.txt"));
}

}  // namespace
