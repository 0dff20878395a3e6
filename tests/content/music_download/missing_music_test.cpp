// Which songs are missing, and what a tap on a download mark does, as tables.
#include "content/music_download/missing_music.h"

#include <gtest/gtest.h>

#include "content/music_download/music_download_request.h"
#include "tests/content/temp_folder.h"

namespace {

using content::FileList;
using content::PatchData;
using content::SongRevisionList;

struct Lists {
    content_test::TempFolder folder;
    FileList exception;
    FileList patch;
    SongRevisionList recorded;

    Lists() {
        for (const char* song : {"s1", "s2", "s3"}) exception.Set(std::string(song) + "_a", PatchData{"2", 100, ""});
        patch.Set("s9_a", PatchData{"1", 7, ""});
    }
    // On the device at `revision`.
    void Record(const std::string& song, const std::string& revision) {
        recorded.Set(song, revision);
        folder.Write(song + "_a", "bundle");
    }
    std::vector<std::string> Missing(const std::vector<std::string>& songs) const {
        std::vector<std::string> names;
        for (const auto& s : content::FindMissingMusic(songs, exception, recorded, folder.path()).songs)
            names.push_back(s.songIndex);
        return names;
    }
};

TEST(MissingMusic, CountsEachUnlockedSongByItsOwnRecord) {
    const std::vector<std::string> unlocked{"s1", "s2", "s3"};
    {
        Lists l;  // none recorded
        EXPECT_EQ(l.Missing(unlocked), unlocked);
        EXPECT_EQ(content::FindMissingMusic(unlocked, l.exception, l.recorded, l.folder.path()).totalSize, 300);
    }
    {
        Lists l;  // some recorded, one of them at an old revision
        l.Record("s1", "2");
        l.Record("s2", "1");
        EXPECT_EQ(l.Missing(unlocked), (std::vector<std::string>{"s2", "s3"}));
        EXPECT_EQ(content::FindMissingMusic(unlocked, l.exception, l.recorded, l.folder.path()).totalSize, 200);
    }
    {
        Lists l;  // all recorded
        for (const auto& s : unlocked) l.Record(s, "2");
        EXPECT_TRUE(l.Missing(unlocked).empty());
        EXPECT_EQ(content::FindMissingMusic(unlocked, l.exception, l.recorded, l.folder.path()).totalSize, 0);
    }
    {
        // Songs recorded that are not unlocked (bought on another account, say) do not hide missing ones:
        // the list is longer than the unlocked set, yet s3 is missing.
        Lists l;
        l.Record("s1", "2");
        l.Record("x1", "2");
        l.Record("x2", "2");
        EXPECT_EQ(l.Missing(unlocked), (std::vector<std::string>{"s2", "s3"}));
    }
    {
        Lists l;  // recorded, but the file is gone
        l.Record("s1", "2");
        std::filesystem::remove(l.folder / "s1_a");
        EXPECT_EQ(l.Missing({"s1"}), std::vector<std::string>{"s1"});
    }
    {
        // Songs the exception list does not name are the patcher's; repeats and unsafe indexes are skipped.
        Lists l;
        EXPECT_EQ(l.Missing({"s9", "s1", "s1", "../s2", "s 3", ""}), std::vector<std::string>{"s1"});
    }
}

TEST(MissingMusic, ATapOpensNothingTheSingleOrTheBatchPopup) {
    using Kind = content::MusicDownloadRequest::Kind;
    Lists l;
    const auto two = content::FindMissingMusic({"s1", "s2"}, l.exception, l.recorded, l.folder.path());
    const auto one = content::FindMissingMusic({"s1"}, l.exception, l.recorded, l.folder.path());
    struct Case {
        std::string song;
        bool downloading, batchFlag;
        const content::MissingMusic* missing;
        Kind kind;
        std::int32_t size;
    };
    const Case cases[] = {
        {"s1", true, true, &two, Kind::Busy, 0},       // a single download runs
        {"s1", false, true, &two, Kind::Batch, 0},     // two missing, the offer stands
        {"s1", false, true, &one, Kind::Single, 100},  // one missing: the single popup
        {"s1", false, false, &two, Kind::Single, 100}, // the offer was declined
        {"s9", false, false, &two, Kind::Single, 7},   // only the patch list names it
        {"s7", false, false, &two, Kind::Nothing, 0},  // no list names it
        {"../s1", false, false, &two, Kind::Nothing, 0},
    };
    for (const auto& c : cases) {
        const auto r = content::DecideMusicDownload(c.song, c.downloading, c.batchFlag, *c.missing, l.exception, l.patch);
        EXPECT_EQ(r.kind, c.kind) << c.song << " " << c.downloading << c.batchFlag;
        if (c.kind == Kind::Single) {
            EXPECT_EQ(r.entry.FileSize, c.size) << c.song;
        }
    }
}

}  // namespace
