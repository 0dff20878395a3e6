// A song folder: song.json (the song row's fields, with the levels per chart type and the names of the
// music, picture and preview files), and charts/ with one chart file per listed level. Reading checks
// that every listed level has its chart and every chart its level; building makes the song's bundle
// entries (picture, music, charts) and its preview entries.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "content/song.h"
#include "engine/core/result.h"
#include "tools/rhythm_content/zip_writer.h"

namespace rhythm_content {

struct SongSource {
    DB::Song song;
    std::filesystem::path folder;
    std::string shownFolder;  // "songs/<id>"
    std::filesystem::path music;
    std::filesystem::path jacket;
    std::filesystem::path preview;  // the music when the folder has no preview of its own
    struct Chart {
        std::filesystem::path file;
        std::string entry;  // "s3.bytes"
        int lanes = 5;
    };
    std::vector<Chart> charts;
};

// Reads and checks the folder; the song's index is the folder's name.
engine::Result<SongSource> ReadSongSource(const std::filesystem::path& folder, const std::string& shownFolder);

// "<id>.png", "<id>.<music extension>" and the charts, converted.
engine::Result<std::vector<ZipInput>> BuildSongBundle(const SongSource& source);
// "<id>.png" and "<id>.<preview extension>" for the song's preview group bundle.
engine::Result<std::vector<ZipInput>> BuildPreviewEntries(const SongSource& source);

// Every file the song's outputs are made from, for deciding whether they must be made again.
std::vector<std::filesystem::path> SongInputs(const SongSource& source);

}  // namespace rhythm_content
