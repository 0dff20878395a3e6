// Songs are rendered with the renderer's default settings (reverb on, 1.5 s tail): the sound of every
// demo song. The render key already covers the settings and the soundfont; the preview's cache name
// covers the music's bytes and the cut.
#include "tools/rhythm_content/song_render.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <mutex>

#include "engine/codec/md5.h"
#include "tools/music/music_renderer.h"
#include "tools/rhythm_content/parallel_jobs.h"

namespace rhythm_content {
namespace {

namespace fs = std::filesystem;

std::string Seconds(std::chrono::steady_clock::time_point since) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f s",
                  std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count());
    return text;
}

// The renderer names the score by its full path; the build names sources relative to assets/.
std::string WithoutPath(std::string message, const fs::path& path) {
    const std::string prefix = path.string() + ": ";
    if (message.rfind(prefix, 0) == 0) message.erase(0, prefix.size());
    return message;
}

}  // namespace

engine::Status RenderSongMusic(SongSource& song, const fs::path& cacheDir, const std::function<void(const std::string&)>& log) {
    const std::string where = song.shownFolder + "/song.json";
    const rhythm_music::RenderSettings settings;
    if (!song.score.empty()) {
        const std::string shown = song.shownFolder + "/" + song.score.filename().string();
        const auto start = std::chrono::steady_clock::now();
        auto render = rhythm_music::RenderScoreCached(song.score, cacheDir, settings);
        if (!render) return engine::Error{shown + ": " + WithoutPath(render.error().message, song.score)};
        song.music = render->file;
        song.preview = song.music;
        song.renderKey = render->file.stem().string();
        if (render->rendered && log) log("rendered " + shown + " (" + Seconds(start) + ")");
    }
    if (!song.cutPreview) return {};

    auto musicMd5 = engine::Md5HexOfFile(song.music);
    if (!musicMd5) return musicMd5.error();
    char cut[64];
    std::snprintf(cut, sizeof cut, "|%.6f|%.6f|%.3f", song.previewStart, song.previewLength, settings.vorbisQuality);
    const std::string key = engine::Md5Hex(*musicMd5 + cut);
    const fs::path file = cacheDir / (key + ".preview.ogg");
    song.renderKey += " preview " + key;
    std::error_code ec;
    if (fs::is_regular_file(file, ec)) {
        song.preview = file;
        return {};
    }
    auto music = rhythm_music::ReadFileBytes(song.music);
    if (!music) return music.error();
    auto clip = rhythm_music::PreviewOgg(*music, song.previewStart, song.previewLength, settings);
    if (!clip) return engine::Error{where + ".previewStart: " + clip.error().message};
    fs::create_directories(cacheDir, ec);
    // Under a temporary name first, so that an interrupted build never leaves half a clip in the cache.
    const fs::path partial = file.string() + ".partial";
    if (auto s = rhythm_music::WriteFileBytes(partial, *clip); !s) return s.error();
    fs::rename(partial, file, ec);
    if (ec) return engine::Error{"render cache: cannot store " + file.string() + ": " + ec.message()};
    song.preview = file;
    if (log) {
        char line[64];
        std::snprintf(line, sizeof line, " preview: %g s from %g s", song.previewLength, song.previewStart);
        log("cut " + song.shownFolder + line);
    }
    return {};
}

engine::Status RenderSongsMusic(std::vector<SongSource>& songs, const fs::path& cacheDir,
                                const std::function<void(const std::string&)>& log) {
    std::mutex logMutex;
    const auto say = [&](const std::string& line) {
        std::lock_guard lock(logMutex);
        if (log) log(line);
    };
    std::vector<engine::Status> results(songs.size());
    RunJobs(songs.size(), [&](std::size_t i) { results[i] = RenderSongMusic(songs[i], cacheDir, say); });
    for (auto& result : results)
        if (!result) return result;
    return {};
}

}  // namespace rhythm_content
