// Which songs' music bundles ("<song>_a") still have to be fetched on demand. A bundle named in the
// exception list is fetched by the player's request, not by the patcher; it counts as on the device only
// when "myunlocksongdownloadfile.txt" records it at the exception list's revision and the file exists.
// Song indexes come from the game state and the lists from the data folder, so each bundle name passes
// the content-name check before it is used; a refused one is skipped with a log line.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "content/list_files.h"

namespace content {

// "<song>_a".
std::string MusicBundleName(const std::string& songIndex);

// The song's bundle entry: the exception list's, else the patch list's; nothing when neither names it
// or the name is not a safe data-folder name.
std::optional<PatchData> MusicBundleEntry(const std::string& songIndex, const FileList& exception, const FileList& patch);

// Recorded at the exception list's revision, and the file is there.
bool IsMusicRecorded(const std::string& songIndex, const FileList& exception, const SongRevisionList& recorded,
                     const std::filesystem::path& dataFolder);

struct MissingSong {
    std::string songIndex;
    PatchData entry;  // the exception list's
};

struct MissingMusic {
    std::vector<MissingSong> songs;  // in the order of the songs given, each once
    std::int64_t totalSize = 0;      // bytes, as the lists give them
};

// Of `songs` (the free and the unlocked ones), those whose bundle is in the exception list and not
// recorded at its revision. A song recorded at an older revision counts; a recorded song that is no
// longer free or unlocked does not lower the count.
MissingMusic FindMissingMusic(const std::vector<std::string>& songs, const FileList& exception,
                              const SongRevisionList& recorded, const std::filesystem::path& dataFolder);

}  // namespace content
