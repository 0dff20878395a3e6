// A song folder: song.json (the song row's fields, with the levels per chart type and the names of the
// music, picture and preview files), and charts/ with one chart file per listed level. Reading checks
// that every listed level has its chart and every chart its level; building makes the song's bundle
// entries (picture, music, charts) and its preview entries. A song whose music is a score names its
// rendered files; RenderSongMusic (song_render.h) makes them before the song is built.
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
    std::filesystem::path jacket;  // empty when the picture is drawn from jacketRecipe
    std::string jacketRecipe;      // song.json's "jacketRecipe" object as JSON text, checked
    std::filesystem::path preview;  // the music when the folder has no preview of its own
    // "score": the music is rendered from this ABC score; `music` and `preview` point into the render
    // cache once RenderSongMusic has run (until then they are empty).
    std::filesystem::path score;
    std::string musicName = "music.ogg", previewName;  // the rendered files' names in song.json
    // "previewStart"/"previewLength" (seconds): the preview is cut from the music, not read from a file.
    bool cutPreview = false;
    double previewStart = 0, previewLength = 0;
    std::string renderKey;  // what decides the rendered bytes besides the sources: the render key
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

// Every source file the song's outputs are made from, and the text of what else decides them (the render
// key), for deciding whether they must be made again. Rendered files are not inputs: they live in the
// output folder, whose path must not change a fingerprint.
std::vector<std::filesystem::path> SongInputs(const SongSource& source);
std::vector<std::filesystem::path> PreviewInputs(const SongSource& source);
std::string SongRenderText(const SongSource& source);

// The song's picture: jacket.png as it is, or drawn from the recipe.
engine::Result<std::vector<std::uint8_t>> JacketBytes(const SongSource& source);

}  // namespace rhythm_content
