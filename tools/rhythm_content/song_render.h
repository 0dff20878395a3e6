// The music of a song whose source is a score: rendered through the music renderer's cache, and the
// preview clip cut from the music when song.json gives previewStart/previewLength. Both live in a cache
// folder of the output folder, named by what decides their bytes, so a second build renders and cuts
// nothing. The cache is written before the build commits (it holds no published file).
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/result.h"
#include "tools/rhythm_content/song_source.h"

namespace rhythm_content {

// Sets the song's music and preview to the files in `cacheDir`, making them when missing; `log` hears
// of every render and cut. A song with neither a score nor a cut is left as it is.
engine::Status RenderSongMusic(SongSource& song, const std::filesystem::path& cacheDir,
                               const std::function<void(const std::string&)>& log);

// RenderSongMusic for every song, several at once (each render is single-threaded); the error is that of
// the first failing song in the list's order, so it does not depend on which render ended first.
engine::Status RenderSongsMusic(std::vector<SongSource>& songs, const std::filesystem::path& cacheDir,
                                const std::function<void(const std::string&)>& log);

}  // namespace rhythm_content
