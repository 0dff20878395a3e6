// Chart files are named after their level: charts/s<level>.step or charts/s<level>.chart.json for a
// single chart, d<level>... for a double one.
#include "tools/rhythm_content/song_source.h"

#include <algorithm>
#include <fstream>
#include <set>

#include "tools/art/art_recipe.h"
#include "tools/art/art_version.h"
#include "tools/art/atlas_packer.h"
#include "tools/rhythm_content/chart_source.h"
#include "tools/rhythm_content/source_json.h"
#include "tools/rhythm_content/source_names.h"

namespace rhythm_content {
namespace {

namespace fs = std::filesystem;

// `shown` is the name used in the error, so messages can name a source without the full path of
// the build machine.
engine::Result<std::vector<std::uint8_t>> ReadBytes(const fs::path& path, const std::string& shown) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return engine::Error{shown + ": cannot be read"};
    return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A file named by song.json: a plain name inside the song folder, and it must exist.
engine::Status NamedFile(const Json& json, const char* field, const std::string& fallback, const fs::path& folder,
                         const std::string& where, const std::vector<std::string>& extensions, fs::path& out) {
    // An empty fallback makes the field required: without it the name stays empty and is reported
    // as missing. With a fallback such as "jacket.png" the field may be left out, but the file
    // must still exist.
    std::string name = fallback;
    if (json.contains(field))
        if (auto s = ReadField(json[field], name, where + "." + field); !s) return s;
    if (name.empty()) return engine::Error{where + "." + field + ": missing"};
    if (!IsPlainFileName(name)) return engine::Error{where + "." + field + ": \"" + name + "\" is not a plain file name of this folder"};
    // The extension is compared exactly, so "cover.PNG" is refused where ".png" is expected.
    const std::string ext = fs::path(name).extension().string();
    if (std::find(extensions.begin(), extensions.end(), ext) == extensions.end()) {
        std::string list;
        for (const auto& e : extensions) list += (list.empty() ? "" : ", ") + e;
        return engine::Error{where + "." + field + ": \"" + name + "\" is not one of " + list};
    }
    out = folder / name;
    if (!fs::is_regular_file(out)) return engine::Error{where + "." + field + ": no file \"" + name + "\" in the song folder"};
    return {};
}

// Both the check in ReadSongSource() and the drawing in JacketBytes() take their text from here,
// so the recipe is checked with the same words it is later drawn with.
rhythm_art::JacketText JacketTextOf(const DB::Song& song) { return {song.TitleEng, song.ArtistEng, song.TitleKor}; }

const std::vector<std::string> kAudio = {".ogg", ".wav", ".flac"};
const std::vector<std::string> kPicture = {".png"};
const std::vector<std::string> kScore = {".abc"};

// The name of a file the builder makes (rendered music, a cut preview): a plain .ogg name, since the
// renderer writes Ogg Vorbis; it need not exist in the folder.
engine::Status RenderedName(const Json& json, const char* field, const std::string& fallback, const std::string& where,
                            std::string& out) {
    out = fallback;
    if (json.contains(field))
        if (auto s = ReadField(json[field], out, where + "." + field); !s) return s;
    if (!IsPlainFileName(out)) return engine::Error{where + "." + field + ": \"" + out + "\" is not a plain file name"};
    if (fs::path(out).extension() != ".ogg")
        return engine::Error{where + "." + field + ": \"" + out + "\" is made by the builder as Ogg Vorbis, so it ends in .ogg"};
    return {};
}

// The field must be present; ReadPreviewCut() calls this only once it knows that both fields are
// there.
engine::Status ReadSeconds(const Json& json, const char* field, const std::string& where, double& out) {
    const Json& value = json[field];
    if (!value.is_number()) return engine::Error{where + "." + field + ": expected a number of seconds"};
    out = value.get<double>();
    return {};
}

// previewStart and previewLength come together; the check that the excerpt lies inside the music waits
// for the music.
engine::Status ReadPreviewCut(const Json& json, const std::string& where, SongSource& out) {
    const bool start = json.contains("previewStart"), length = json.contains("previewLength");
    // With only previewStart given, start is true and length false, so the error names the absent
    // previewLength, and the other way round.
    if (start != length)
        return engine::Error{where + (start ? ".previewLength" : ".previewStart") +
                             ": missing (previewStart and previewLength go together)"};
    if (!start) return {};
    if (auto s = ReadSeconds(json, "previewStart", where, out.previewStart); !s) return s;
    if (auto s = ReadSeconds(json, "previewLength", where, out.previewLength); !s) return s;
    // A cut may begin at 0, the start of the music, but a length of 0 would give an empty clip.
    if (out.previewStart < 0) return engine::Error{where + ".previewStart: below 0"};
    if (out.previewLength <= 0) return engine::Error{where + ".previewLength: must be above 0"};
    // Set only after the checks have passed. Where it stays false, previewStart and previewLength
    // are not used for the song.
    out.cutPreview = true;
    return {};
}

}  // namespace

// Checks a song folder and gathers what later steps need, returning the first error found. For a
// song with a score, music and preview are still empty on return; RenderSongMusic() must fill them
// before BuildSongBundle() or BuildPreviewEntries() can read them.
engine::Result<SongSource> ReadSongSource(const fs::path& folder, const std::string& shownFolder) {
    SongSource out;
    out.folder = folder;
    out.shownFolder = shownFolder;
    const std::string id = folder.filename().string();
    const std::string where = shownFolder + "/song.json";
    if (!IsSongIndex(id))
        return engine::Error{shownFolder + ": a song folder's name (the song index) may hold only A-Z a-z 0-9 _ -"};
    auto json = ReadJsonFile(folder / "song.json", where);
    if (!json) return json.error();
    DB::Song& song = out.song;
    // The fields named in this list are read further down in this function, each with its own
    // checks.
    if (auto s = ReadRow(*json, song, where,
                         {"Levels", "music", "jacket", "jacketRecipe", "preview", "score", "previewStart", "previewLength"});
        !s)
        return s.error();
    // The ID may be left out of song.json; the folder's name then supplies it. If it is given, the
    // two must agree, since the ID names the entries in the bundles.
    if (!song.ID.empty() && song.ID != id) return engine::Error{where + ".ID: \"" + song.ID + "\" differs from the folder name"};
    song.ID = id;
    // Free songs and those with lock type Drop or Daily may leave the price at 0.
    if (!song.IsFree() && song.LockType != DB::Song::LOCK_TYPE::Drop && song.LockType != DB::Song::LOCK_TYPE::Daily &&
        song.LockValue <= 0)
        return engine::Error{where + ".LockValue: a song sold for goods needs a price above 0"};

    // This has to come before the music and preview fields, because cutPreview decides below what
    // "preview" means.
    if (auto s = ReadPreviewCut(*json, where, out); !s) return s.error();
    if (json->contains("jacketRecipe")) {
        if (json->contains("jacket"))
            return engine::Error{where + ".jacketRecipe: the picture is either drawn or a file; drop \"jacket\" or the recipe"};
        // The recipe is kept as JSON text for JacketBytes(), and jacket stays empty. So a song has
        // either a recipe or a jacket file, and the functions below tell the two cases apart by
        // which one is empty.
        out.jacketRecipe = (*json)["jacketRecipe"].dump();
        // Drawn here once to check the recipe, so that a wrong one fails before anything is rendered.
        rhythm_art::PictureRecipe picture;
        // Only the picture's recipe is worked out here, and then dropped. JacketBytes() works it
        // out again and turns it into PNG bytes with DrawPicture().
        std::string error;
        if (!rhythm_art::JacketPicture(id, out.jacketRecipe, JacketTextOf(song), picture, error))
            return engine::Error{where + "." + error};
    } else if (auto s = NamedFile(*json, "jacket", "jacket.png", folder, where, kPicture, out.jacket); !s) {
        return s.error();
    }
    if (json->contains("score")) {
        // The score must exist in the folder, while "music" only names the file to be rendered,
        // "music.ogg" unless song.json says otherwise.
        if (auto s = NamedFile(*json, "score", "", folder, where, kScore, out.score); !s) return s.error();
        if (auto s = RenderedName(*json, "music", "music.ogg", where, out.musicName); !s) return s.error();
        // A rendered song has no preview file of its own: the clip is its music or cut from it.
        if (json->contains("preview") && !out.cutPreview)
            return engine::Error{where + ".preview: a preview of a rendered song is cut from its music; give "
                                 "previewStart and previewLength"};
    } else {
        if (auto s = NamedFile(*json, "music", "", folder, where, kAudio, out.music); !s) return s.error();
        out.musicName = out.music.filename().string();
        // Without a preview file or a cut, the whole music serves as the preview. With a cut, this
        // value stands until RenderSongMusic() replaces it with the clip.
        out.preview = out.music;
        if (json->contains("preview") && !out.cutPreview)
            if (auto s = NamedFile(*json, "preview", "", folder, where, kAudio, out.preview); !s) return s.error();
    }
    // With a cut, "preview" names the clip to be made, not a file to read. For example, "preview":
    // "clip.ogg" with previewStart 10 and previewLength 15 sets previewName to "clip.ogg", and no
    // such file has to be in the folder.
    if (out.cutPreview)
        if (auto s = RenderedName(*json, "preview", "preview.ogg", where, out.previewName); !s) return s.error();

    // Levels: {"Single": [3, 8], "Double": [5]}
    std::set<std::string> expected;
    // "Levels" may be left out, but then expected stays empty and a single file in charts/ is
    // enough to fail the check at the end.
    if (json->contains("Levels")) {
        const Json& levels = (*json)["Levels"];
        if (!levels.is_object()) return engine::Error{where + ".Levels: expected {\"Single\": [...], \"Double\": [...]}"};
        for (auto it = levels.begin(); it != levels.end(); ++it) {
            const std::string at = where + ".Levels." + it.key();
            const auto step = DB::EnumFromName<DB::Song::STEP>(it.key());
            // Max is a value of the enum but no kind of chart, so it is refused just like an
            // unknown name.
            if (!step || *step == DB::Song::STEP::Max) return engine::Error{at + ": not Single or Double"};
            if (!it.value().is_array()) return engine::Error{at + ": expected a list of levels"};
            std::vector<std::int32_t> list;
            for (std::size_t i = 0; i < it.value().size(); ++i) {
                const std::string li = at + "[" + std::to_string(i) + "]";
                std::int32_t level = 0;
                if (auto s = ReadField(it.value()[i], level, li); !s) return s.error();
                if (level < 1 || level > 30) return engine::Error{li + ": levels run from 1 to 30"};
                // The list belongs to one step, so level 5 may stand under both Single and Double,
                // but not twice under one of them.
                if (std::find(list.begin(), list.end(), level) != list.end()) return engine::Error{li + ": level listed twice"};
                list.push_back(level);
                const std::string stem = (*step == DB::Song::STEP::Single ? "s" : "d") + std::to_string(level);
                // Single 3 gives the stem "s3", the entry "s3.bytes" and 5 lanes; Double 5 gives
                // "d5", "d5.bytes" and 10 lanes. The file is left empty here and filled in by the
                // search below.
                SongSource::Chart chart{{}, stem + ".bytes", *step == DB::Song::STEP::Single ? 5 : 10};
                // Both extensions are tried even after a hit, so that two sources for one chart
                // are reported instead of one silently winning.
                for (const char* ext : {".step", ".chart.json"}) {
                    const fs::path candidate = folder / "charts" / (stem + ext);
                    if (fs::is_regular_file(candidate)) {
                        if (!chart.file.empty())
                            return engine::Error{li + ": both charts/" + stem + ".step and charts/" + stem + ".chart.json exist"};
                        chart.file = candidate;
                    }
                }
                if (chart.file.empty())
                    return engine::Error{li + ": level " + std::to_string(level) + " has no chart file charts/" + stem +
                                         ".step (or .chart.json)"};
                // The name must be taken before the chart is moved into the list on the next line,
                // which leaves chart.file in an unspecified state.
                expected.insert(chart.file.filename().string());
                out.charts.push_back(std::move(chart));
            }
            song.Levels->Add(*step, std::move(list));
        }
    }
    // The reverse check: each entry of charts/ must belong to a listed level. It catches a chart
    // whose level was forgotten in song.json, and also stray files and subfolders.
    if (fs::is_directory(folder / "charts")) {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder / "charts")) names.push_back(entry.path().filename().string());
        // A directory is read in no defined order; sorting makes the same folder report the same
        // file first on each run.
        std::sort(names.begin(), names.end());
        for (const auto& name : names)
            if (!expected.count(name))
                return engine::Error{shownFolder + "/charts/" + name + ": no level of song.json lists this chart"};
    }
    return out;
}

namespace {

// How an error names a file the song's entries come from: rendered files by the name song.json gives them.
std::string Shown(const SongSource& source, const fs::path& file, const std::string& renderedName) {
    // The music test comes first because a rendered song without a cut uses one file as both music
    // and preview; it is then described as rendered from the score.
    if (!source.score.empty() && file == source.music)
        return source.shownFolder + "/" + renderedName + " (rendered from " + source.score.filename().string() + ")";
    if (source.cutPreview && file == source.preview) return source.shownFolder + "/" + renderedName + " (cut from the music)";
    return source.shownFolder + "/" + file.filename().string();
}

// An empty path means RenderSongMusic() has not run yet for a song with a score. That gets its own
// message, as a plain read would only say that the file cannot be read.
engine::Result<std::vector<std::uint8_t>> ReadMade(const SongSource& source, const fs::path& file,
                                                   const std::string& renderedName) {
    if (file.empty())
        return engine::Error{source.shownFolder + "/" + renderedName + ": not made yet (the song's music is rendered first)"};
    return ReadBytes(file, Shown(source, file, renderedName));
}

}  // namespace

// Entries are named after the song's ID and its charts: a song "demo" with rendered Ogg music and
// a Single level 3 gives demo.png, demo.ogg and s3.bytes. The first part that cannot be read or
// built ends the whole bundle with its error.
engine::Result<std::vector<ZipInput>> BuildSongBundle(const SongSource& source) {
    std::vector<ZipInput> entries;
    const std::string& id = source.song.ID;
    auto jacket = JacketBytes(source);
    if (!jacket) return jacket.error();
    // The fixed .png fits both kinds of jacket: a jacket file must end in .png, and a drawn one is
    // PNG already.
    entries.push_back({id + ".png", std::move(*jacket), false});
    auto music = ReadMade(source, source.music, source.musicName);
    if (!music) return music.error();
    // The extension comes from the real music file, so a song with music.flac is stored under its
    // ID with .flac.
    entries.push_back({id + source.music.extension().string(), std::move(*music), false});
    for (const auto& chart : source.charts) {
        // The chart is read from its source file here, so a mistake inside a chart shows up when
        // the bundle is built, not in ReadSongSource(), which only checks that the file exists.
        auto bytes = BuildChart(chart.file, source.shownFolder + "/charts/" + chart.file.filename().string(), chart.lanes);
        if (!bytes) return bytes.error();
        entries.push_back({chart.entry, std::move(*bytes), true});
    }
    return entries;
}

engine::Result<std::vector<ZipInput>> BuildPreviewEntries(const SongSource& source) {
    std::vector<ZipInput> entries;
    const std::string& id = source.song.ID;
    auto jacket = JacketBytes(source);
    if (!jacket) return jacket.error();
    entries.push_back({id + ".png", std::move(*jacket), false});
    // previewName is set only for a cut. Otherwise musicName is passed on, which is right for a
    // rendered song whose preview is its whole music; a preview file of the folder is shown under
    // its own name.
    auto preview = ReadMade(source, source.preview, source.cutPreview ? source.previewName : source.musicName);
    if (!preview) return preview.error();
    entries.push_back({id + source.preview.extension().string(), std::move(*preview), false});
    return entries;
}

namespace {

// For a rendered song the score is the input, not the cached music; the render itself is covered
// by the key in SongRenderText().
fs::path MusicSource(const SongSource& source) { return source.score.empty() ? source.music : source.score; }

// song.json carries a drawn picture's recipe; a picture file is an input of its own.
std::vector<fs::path> WithJacket(const SongSource& source, std::vector<fs::path> inputs) {
    // A drawn jacket leaves this path empty, and adding an empty path would make
    // OutputSet::Fingerprint() fail on a file it cannot read.
    if (!source.jacket.empty()) inputs.push_back(source.jacket);
    return inputs;
}

}  // namespace

// Lists the source files whose bytes decide the song bundle, in a fixed order: song.json, the
// music or score, the jacket file if there is one, then the charts. A new file read by
// BuildSongBundle() must be added here too, or a change to it would go unnoticed in a fingerprint
// of these inputs.
std::vector<fs::path> SongInputs(const SongSource& source) {
    std::vector<fs::path> inputs = WithJacket(source, {source.folder / "song.json", MusicSource(source)});
    for (const auto& chart : source.charts) inputs.push_back(chart.file);
    return inputs;
}

std::vector<fs::path> PreviewInputs(const SongSource& source) {
    // song.json holds the cut's start and length; a preview file of the folder is read as it is.
    if (source.cutPreview || !source.score.empty()) return WithJacket(source, {source.folder / "song.json", MusicSource(source)});
    // Only songs with neither a score nor a cut get here. Their preview is the music or a file of
    // its own; in the second case the music is no input, so changing it leaves the preview's
    // fingerprint alone.
    return WithJacket(source, {source.folder / "song.json", source.preview});
}

// Covers what the input files do not show: the render and cut keys, and the version of the drawing
// code for a drawn jacket. It is empty for a song made only of plain files. Call it after
// RenderSongMusic(), which sets renderKey; before that the text would lack the render.
std::string SongRenderText(const SongSource& source) {
    std::string text = source.renderKey.empty() ? "" : " render " + source.renderKey;
    if (!source.jacketRecipe.empty()) text += " drawn " + rhythm_art::ArtCodeVersion();
    return text;
}

// A jacket file is passed on byte for byte, while a recipe is drawn anew on each call, so building
// both the bundle and the preview of a song draws its jacket twice.
engine::Result<std::vector<std::uint8_t>> JacketBytes(const SongSource& source) {
    if (source.jacketRecipe.empty())
        return ReadBytes(source.jacket, source.shownFolder + "/" + source.jacket.filename().string());
    const std::string where = source.shownFolder + "/song.json.jacketRecipe";
    rhythm_art::PictureRecipe picture;
    std::string error;
    // The same call passed in ReadSongSource() with the same ID, recipe and text. The error text
    // follows "song.json." directly, while an error from DrawPicture() below is put under
    // jacketRecipe.
    if (!rhythm_art::JacketPicture(source.song.ID, source.jacketRecipe, JacketTextOf(source.song), picture, error))
        return engine::Error{source.shownFolder + "/song.json." + error};
    std::vector<std::uint8_t> png;
    if (!rhythm_art::DrawPicture(picture, png, error)) return engine::Error{where + ": " + error};
    return png;
}

}  // namespace rhythm_content
