/*
 * Reads the list of score-made sounds into checked SoundSource entries and has the music renderer
 * turn them into audio files in a cache folder. ReadSoundSources comes first: it parses the JSON,
 * has ReadSound check each entry and sorts the result by name. RenderSounds then takes that list,
 * renders each distinct pair of score and settings once, and writes the file path and render key
 * back into the entries.
 */
#include "tools/rhythm_content/sound_source.h"

#include <algorithm>
#include <mutex>

#include "tools/music/music_renderer.h"
#include "tools/rhythm_content/parallel_jobs.h"
#include "tools/rhythm_content/source_json.h"
#include "tools/rhythm_content/source_names.h"

namespace rhythm_content {

namespace fs = std::filesystem;

namespace {

constexpr const char* kShown = "sounds/sounds.json";

// Optional fields that are absent keep the defaults of SoundSource. On an error `out` may be half
// filled, so the caller must drop it, as ReadSoundSources does.
engine::Status ReadSound(const Json& json, const fs::path& folder, const std::string& where, SoundSource& out) {
    if (!json.is_object()) return engine::Error{where + ": expected {\"score\": ..., \"bundle\": ...}"};
    // Refusing unknown fields first means a misspelt optional field, such as "reverbb", gives an
    // error instead of quietly leaving the default.
    for (auto it = json.begin(); it != json.end(); ++it) {
        const std::string& key = it.key();
        if (key != "score" && key != "tail" && key != "reverb" && key != "loop" && key != "bundle")
            return engine::Error{where + "." + key + ": unknown field (known: score, tail, reverb, loop, bundle)"};
    }
    // Both must be present before json[...] reads them below, because a lookup on a const object
    // cannot create a missing key.
    for (const char* field : {"score", "bundle"})
        if (!json.contains(field)) return engine::Error{where + "." + field + ": missing"};
    std::string score;
    if (auto s = ReadField(json["score"], score, where + ".score"); !s) return s;
    if (!IsPlainFileName(score) || fs::path(score).extension() != ".abc")
        return engine::Error{where + ".score: \"" + score + "\" is not a plain .abc file name of sounds/"};
    out.score = folder / score;
    if (!fs::is_regular_file(out.score)) return engine::Error{where + ".score: no file \"" + score + "\" in sounds/"};
    if (auto s = ReadField(json["bundle"], out.bundle, where + ".bundle"); !s) return s;
    if (!IsCommonBundleName(out.bundle))
        return engine::Error{where + ".bundle: \"" + out.bundle + "\" is not a common bundle name (a-z 0-9 _)"};
    if (json.contains("tail")) {
        if (!json["tail"].is_number()) return engine::Error{where + ".tail: expected a number of seconds"};
        out.tailSeconds = json["tail"].get<double>();
        if (!(out.tailSeconds >= 0 && out.tailSeconds <= 30)) return engine::Error{where + ".tail: from 0 to 30 seconds"};
    }
    // ReadField has no branch for bool or double, so these flags, like the tail above, are checked
    // by hand.
    for (auto [field, flag] : {std::pair{"reverb", &out.reverb}, std::pair{"loop", &out.loop}}) {
        if (!json.contains(field)) continue;
        if (!json[field].is_boolean()) return engine::Error{where + "." + field + ": expected true or false"};
        *flag = json[field].get<bool>();
    }
    return {};
}

}  // namespace

engine::Result<std::vector<SoundSource>> ReadSoundSources(const fs::path& soundsFolder) {
    std::vector<SoundSource> sounds;
    const fs::path file = soundsFolder / "sounds.json";
    if (!fs::exists(file)) return sounds;
    auto json = ReadJsonFile(file, kShown);
    if (!json) return json.error();
    if (!json->is_object()) return engine::Error{std::string(kShown) + ": expected an object of sound name → sound"};
    for (auto it = json->begin(); it != json->end(); ++it) {
        const std::string where = std::string(kShown) + "." + it.key();
        // The name becomes a file name in the bundle, so dots, slashes and the empty name are
        // refused.
        if (!IsSongIndex(it.key())) return engine::Error{where + ": a sound's name may hold only A-Z a-z 0-9 _ -"};
        SoundSource sound;
        sound.name = it.key();
        if (auto s = ReadSound(it.value(), soundsFolder, where, sound); !s) return s.error();
        sounds.push_back(std::move(sound));
    }
    std::sort(sounds.begin(), sounds.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    return sounds;
}

engine::Status RenderSounds(std::vector<SoundSource>& sounds, const fs::path& cacheDir,
                            const std::function<void(const std::string&)>& log) {
    // Sounds made from the same score with the same settings share one render: two renders of one
    // cache key at once would write the same cache file.
    std::vector<std::size_t> first;  // per distinct render, its first sound
    // For each sound, an index into `first`, not into `sounds`. With scores a, b, a and equal
    // settings, `first` is {0, 1} and renderOf is {0, 1, 0}.
    std::vector<std::size_t> renderOf(sounds.size());
    for (std::size_t i = 0; i < sounds.size(); ++i) {
        std::size_t k = 0;
        for (; k < first.size(); ++k) {
            const SoundSource& o = sounds[first[k]];
            // Name, bundle and loop are not compared because the renderer is not given them. A
            // setting added to the render must be compared here too, or sounds that differ in it
            // would share one file.
            if (o.score == sounds[i].score && o.tailSeconds == sounds[i].tailSeconds && o.reverb == sounds[i].reverb) break;
        }
        if (k == first.size()) first.push_back(i);
        renderOf[i] = k;
    }
    std::mutex logMutex;
    std::vector<engine::Status> results(first.size());
    // Each job writes only its own sound and its own slot of `results`, so only the log needs the
    // lock.
    RunJobs(first.size(), [&](std::size_t k) {
        SoundSource& sound = sounds[first[k]];
        rhythm_music::RenderSettings settings;
        settings.tailSeconds = sound.tailSeconds;
        settings.reverb = sound.reverb;
        auto render = rhythm_music::RenderScoreCached(sound.score, cacheDir, settings);
        if (!render) {
            std::string message = render.error().message;
            // The renderer's message may begin with the score's full path, which is cut off in
            // favour of the short name.
            const std::string prefix = sound.score.string() + ": ";
            if (message.rfind(prefix, 0) == 0) message.erase(0, prefix.size());
            results[k] = engine::Error{"sounds/" + sound.score.filename().string() + ": " + message};
            return;
        }
        sound.rendered = render->file;
        sound.renderKey = render->file.stem().string();
        if (render->rendered && log) {
            std::lock_guard lock(logMutex);
            log("rendered sounds/" + sound.score.filename().string());
        }
    });
    // `first` grows in list order, so the lowest failing slot belongs to the earliest failing
    // sound.
    for (auto& result : results)
        if (!result) return result;
    for (std::size_t i = 0; i < sounds.size(); ++i) {
        sounds[i].rendered = sounds[first[renderOf[i]]].rendered;
        sounds[i].renderKey = sounds[first[renderOf[i]]].renderKey;
    }
    return {};
}

}  // namespace rhythm_content
