// Each song is judged by its own record; nothing is inferred from the lengths of the lists.
#include "content/music_download/missing_music.h"

#include <algorithm>
#include <set>
#include <system_error>

#include "content/patch/content_name.h"
#include "engine/core/log.h"

namespace content {

namespace fs = std::filesystem;

// Works out which bundles still have to be fetched by matching three sources: the exception list,
// the recorded revisions and the files in the data folder. FindMissingMusic filters the songs and
// asks IsMusicRecorded about each one the exception list names. Nothing here is stored or changed,
// so the answer holds only for the lists and files as they are at the call.
std::string MusicBundleName(const std::string& songIndex) { return songIndex + "_a"; }

namespace {

bool SafeBundle(const std::string& songIndex) {
    if (auto unsafe = UnsafeContentName(MusicBundleName(songIndex))) {
        engine::LogWarning("music download: song index \"" + songIndex + "\" skipped: " + *unsafe);
        return false;
    }
    return true;
}

}  // namespace

std::optional<PatchData> MusicBundleEntry(const std::string& songIndex, const FileList& exception, const FileList& patch) {
    if (!SafeBundle(songIndex)) return std::nullopt;
    const std::string bundle = MusicBundleName(songIndex);
    // The exception list goes first because its revision is the one IsMusicRecorded compares with.
    if (const PatchData* entry = exception.Find(bundle)) return *entry;
    if (const PatchData* entry = patch.Find(bundle)) return *entry;
    return std::nullopt;
}

bool IsMusicRecorded(const std::string& songIndex, const FileList& exception, const SongRevisionList& recorded,
                     const fs::path& dataFolder) {
    const std::string* revision = recorded.Find(songIndex);
    const PatchData* entry = exception.Find(MusicBundleName(songIndex));
    // Revisions are compared as text: "3" recorded against "4" listed means not recorded, even if
    // the old file is still there.
    if (!revision || !entry || *revision != entry->index) return false;
    std::error_code ec;
    return fs::is_regular_file(dataFolder / MusicBundleName(songIndex), ec);
}

MissingMusic FindMissingMusic(const std::vector<std::string>& songs, const FileList& exception,
                              const SongRevisionList& recorded, const fs::path& dataFolder) {
    MissingMusic missing;
    std::set<std::string> seen;
    for (const auto& song : songs) {
        // The song enters `seen` before its name is checked, so a refused name given twice is
        // logged once.
        if (!seen.insert(song).second || !SafeBundle(song)) continue;
        const PatchData* entry = exception.Find(MusicBundleName(song));
        if (!entry || IsMusicRecorded(song, exception, recorded, dataFolder)) continue;
        missing.songs.push_back({song, *entry});
        // A negative size counts as 0 and cannot lower the total.
        missing.totalSize += std::max<std::int64_t>(0, entry->FileSize);
    }
    return missing;
}

}  // namespace content
