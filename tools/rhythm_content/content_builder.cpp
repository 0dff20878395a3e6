// The build in order: tables and songs are read and checked, each output is made (or kept), then the
// lists that describe them; only when all of it succeeded is anything written.
#include "tools/rhythm_content/content_builder.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <set>

#include "content/db_tables.h"
#include "content/language_code.h"
#include "content/list_files.h"
#include "engine/codec/md5.h"
#include "engine/io/atomic_file.h"
#include "engine/io/content_cipher.h"
#include "tools/art/art_version.h"
#include "tools/art/contact_sheet.h"
#include "tools/rhythm_content/common_art.h"
#include "tools/rhythm_content/deterministic_seal.h"
#include "tools/rhythm_content/font_manifest.h"
#include "tools/rhythm_content/output_set.h"
#include "tools/rhythm_content/song_render.h"
#include "tools/rhythm_content/song_source.h"
#include "tools/rhythm_content/sound_source.h"
#include "tools/rhythm_content/source_json.h"
#include "tools/rhythm_content/source_names.h"
#include "tools/rhythm_content/table_sources.h"
#include "tools/rhythm_content/template_source.h"
#include "tools/rhythm_content/zip_writer.h"

namespace rhythm_content {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// An empty file gives an empty vector, not an error. Binary mode keeps line ends as they are in
// the source.
engine::Result<Bytes> ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return engine::Error{path.string() + ": cannot be read"};
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

Bytes TextBytes(const std::string& text) { return Bytes(text.begin(), text.end()); }

// Sorted regular files under a folder, as paths relative to it with '/' separators.
std::vector<std::string> FilesUnder(const fs::path& folder) {
    std::vector<std::string> names;
    // A missing folder counts as an empty one, so callers need no check of their own for optional
    // sources.
    if (!fs::is_directory(folder)) return names;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file()) names.push_back(fs::relative(entry.path(), folder).generic_string());
    // Directory iteration has no defined order; without the sort, fingerprints and archive entries
    // could differ from one machine to another.
    std::sort(names.begin(), names.end());
    return names;
}

// Direct subfolders only, by bare name; files lying beside them are passed over. The sorted order
// decides the order of the songs in Run, and through it that of the preview groups and their
// entries.
std::vector<std::string> FoldersUnder(const fs::path& folder) {
    std::vector<std::string> names;
    if (!fs::is_directory(folder)) return names;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.is_directory()) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

using Made = OutputSet::Made;

// Rendered music and cut previews, kept between builds; not an output (no list names it).
constexpr const char* kRenderCache = ".rhythm-content-cache/music";

// One build. The steps share outputs_, the two lists and published_, so their order in Run
// matters: a step that lists a file must come before Lists, which closes the lists, and Archives
// must come after Lists because it packs what the finished patch list names.
class Builder {
public:
    Builder(const BuildOptions& options, const std::function<void(const std::string&)>& log)
        : opt_(options), outputs_(options.out, options.assets, log), log_(log) {
        // Output names are relative to the out folder. With cdnIndex 1 the patch files go to
        // "1/Android/Patch/"; the leading number is what Run tests when it decides which files
        // belong to this build.
        const std::string root = std::to_string(options.cdnIndex) + "/Android/";
        patchRel_ = root + "Patch/";
        zipRel_ = root + "ZipFile/";
    }

    engine::Result<BuildReport> Run();

private:
    engine::Result<std::string> Fingerprint(const std::vector<fs::path>& inputs, const std::string& extra) const {
        return outputs_.Fingerprint(inputs, extra);
    }
    // For outputs that cost time to make. The fingerprint must cover everything produce reads or
    // depends on, since an unchanged one means the old output is kept; something left out of it
    // would leave a stale file. Always takes finished bytes instead and needs no fingerprint.
    engine::Result<Made> Output(const std::string& rel, const std::string& fingerprint,
                                const std::function<engine::Result<Bytes>()>& produce) {
        return outputs_.Make(rel, fingerprint, produce);
    }
    engine::Result<Made> Always(const std::string& rel, const Bytes& bytes) { return outputs_.Always(rel, bytes); }

    void List(content::FileList& list, const std::string& name, const Made& made) {
        // The revision is the start of the MD5: it changes exactly when the bytes change, whatever
        // folder or machine the build ran in.
        list.Set(name, {made.md5.substr(0, 10), made.size, made.md5});
    }

    engine::Status Strings(const TableSources& sources);
    engine::Status Songs(const std::vector<SongSource>& songs, const TableSources& sources);
    engine::Status Fonts();
    engine::Status Lists();
    engine::Status Archives();
    engine::Status Common(const std::vector<SoundSource>& sounds, const std::vector<TemplateSource>& templates);
    engine::Status ContactSheet(const std::vector<SongSource>& songs) const;
    void Log(const std::string& line) const {
        // An empty std::function throws when called, and BuildContent's log is empty by default.
        if (log_) log_(line);
    }

    BuildOptions opt_;
    OutputSet outputs_;
    std::function<void(const std::string&)> log_;
    std::string patchRel_, zipRel_;
    content::FileList patchList_, exceptionList_;
    std::set<std::string> published_;  // names of the patch folder, to refuse two outputs of one name
    // Size and MD5 of patchfile.txt, set by Lists and read by Archives. The list cannot hold an
    // entry for itself, so they are kept apart from patchList_.
    std::uint64_t patchListSize_ = 0;
    std::string patchListMd5_;
};

// All file names are checked before the first table is read. Each table then goes out twice from
// the same sealed bytes: zipped as "<code>_db" in the patch folder, where the patch list names it,
// and bare under preload/, which is in no list.
engine::Status Builder::Strings(const TableSources&) {
    const fs::path folder = opt_.assets / "strings";
    std::vector<std::string> codes;
    for (const auto& name : FilesUnder(folder)) {
        const fs::path file(name);
        const std::string code = file.stem().string();
        // FilesUnder also walks subfolders, and the stem ignores them: "old/en.json" would pass as
        // code "en" without the test for a slash.
        if (file.extension() != ".json" || name.find('/') != std::string::npos)
            return engine::Error{"strings/" + name + ": the string tables are strings/<code>.json"};
        if (std::find(std::begin(content::kLanguageCodes), std::end(content::kLanguageCodes), code) ==
            std::end(content::kLanguageCodes))
            return engine::Error{"strings/" + name + ": \"" + code + "\" is not a language code (id jp kr pt ru sp th vn en)"};
        codes.push_back(code);
    }
    if (std::find(codes.begin(), codes.end(), "en") == codes.end())
        return engine::Error{"strings/en.json: missing (every language without a table of its own reads en)"};
    for (const auto& code : codes) {
        const std::string shown = "strings/" + code + ".json";
        auto json = ReadJsonFile(folder / (code + ".json"), shown);
        if (!json) return json.error();
        if (!json->is_object()) return engine::Error{shown + ": expected an object of key → text"};
        content::StringTable table;
        for (auto it = json->begin(); it != json->end(); ++it) {
            std::string text;
            if (auto s = ReadField(it.value(), text, shown + ": \"" + it.key() + "\""); !s) return s;
            table.Add(it.key(), text);
        }
        auto plain = content::WriteStringTable(table);
        if (!plain) return plain.error();
        // The nonce comes from the key and the text, not from chance, so an unchanged table seals
        // to the same bytes and its checksum in the patch list stays the same.
        const Bytes sealed = SealDeterministic(engine::ContentKey(), *plain);
        auto bundle = WriteZip({{code + ".bytes", sealed, false}});
        if (!bundle) return bundle.error();
        auto made = Always(patchRel_ + code + "_db", *bundle);
        if (!made) return made.error();
        List(patchList_, code + "_db", *made);
        published_.insert(code + "_db");
        if (auto preload = Always("preload/preload_" + code, sealed); !preload) return preload.error();
    }
    return {};
}

engine::Status Builder::Songs(const std::vector<SongSource>& songs, const TableSources& sources) {
    // The song bundles.
    for (const auto& song : songs) {
        const std::string name = song.song.ID + "_a";
        if (!published_.insert(name).second) return engine::Error{song.shownFolder + ": bundle name " + name + " used twice"};
        // The extra text counts beside the input files: when SongRenderText gives something else
        // for the song, the bundle is made again even if no source file changed.
        auto fingerprint = Fingerprint(SongInputs(song), "song bundle" + SongRenderText(song));
        if (!fingerprint) return fingerprint.error();
        auto made = Output(patchRel_ + name, *fingerprint, [&]() -> engine::Result<Bytes> {
            auto entries = BuildSongBundle(song);
            if (!entries) return entries.error();
            return WriteZip(*entries);
        });
        if (!made) return made.error();
        // Songs that must be unlocked are fetched on demand, never by the patcher.
        List(song.song.IsFree() ? patchList_ : exceptionList_, name, *made);
    }
    // The preview groups, in the order of their first song.
    std::vector<std::string> groupOrder;
    // The pointers go into songs, which is not changed here and outlives the producers that use
    // them.
    std::map<std::string, std::vector<const SongSource*>> groups;
    for (const auto& song : songs) {
        const DB::ResourcePath* row = sources.tables.ResourcePathTable.Find(song.song.ID);
        // Songs without a row of their own in the table share the group "p".
        const std::string group = row ? row->Path : "p";
        // The group is used directly as a file name in the patch folder, so a slash is refused
        // here on its own account, apart from what IsPublishedName says.
        if (!IsPublishedName(group) || group.find('/') != std::string::npos)
            return engine::Error{"tables/resource_paths.json: " + song.song.ID + ".Path: \"" + group +
                                 "\" cannot name a preview bundle (A-Z a-z 0-9 . _ -)"};
        // The map sorts by name, so the order of first use is kept separately; the test must come
        // before groups[group] creates the entry. Songs 1, 2, 3 in groups b, a, b give groupOrder
        // b, a, with songs 1 and 3 in b.
        if (!groups.count(group)) groupOrder.push_back(group);
        groups[group].push_back(&song);
    }
    for (const auto& group : groupOrder) {
        // Song bundles, string tables and "db_db" are already in the set, so a group called
        // "en_db" is refused when there is an English table, as is one called like a song's
        // "<ID>_a".
        if (!published_.insert(group).second)
            return engine::Error{"tables/resource_paths.json: preview bundle \"" + group + "\" has the name of another file"};
        std::vector<fs::path> inputs;
        std::string extra = "preview group";
        for (const SongSource* song : groups[group]) {
            for (auto& input : PreviewInputs(*song)) inputs.push_back(std::move(input));
            // The IDs put the membership and order of the group into the fingerprint, so moving a
            // song from one group to another makes both bundles again.
            extra += " " + song->song.ID + SongRenderText(*song);
        }
        auto fingerprint = Fingerprint(inputs, extra);
        if (!fingerprint) return fingerprint.error();
        auto made = Output(patchRel_ + group, *fingerprint, [&]() -> engine::Result<Bytes> {
            std::vector<ZipInput> entries;
            for (const SongSource* song : groups[group]) {
                auto more = BuildPreviewEntries(*song);
                if (!more) return more.error();
                for (auto& e : *more) entries.push_back(std::move(e));
            }
            return WriteZip(entries);
        });
        if (!made) return made.error();
        List(patchList_, group, *made);
    }
    return {};
}

engine::Status Builder::Fonts() {
    const fs::path folder = opt_.assets / "fonts";
    std::vector<std::string> names;
    for (auto& name : FilesUnder(folder))
        if (name != kFontManifest) names.push_back(std::move(name));
    // Fonts come from two places: files in the folder, and fonts elsewhere that the manifest
    // points to. The bundle is left out only when both are empty; either one alone is enough.
    auto manifest = ReadFontManifest(folder);
    if (!manifest) return manifest.error();
    if (names.empty() && manifest->empty()) {
        Log("note: no fonts in fonts/, so no font bundle \"f\"");
        return {};
    }
    if (!published_.insert("f").second) return engine::Error{"fonts/: the font bundle \"f\" has the name of another file"};
    std::set<std::string> assets;
    for (const auto& name : names) assets.insert(fs::path(name).stem().string());
    std::vector<fs::path> inputs;
    // Walks the folder again instead of using names, because names leaves out the manifest, and
    // the manifest must count as an input too.
    for (const auto& name : FilesUnder(folder)) inputs.push_back(folder / name);
    // System fonts lie outside the assets folder: named by their full path, decided by their bytes.
    std::string extra = "fonts";
    for (const auto& font : *manifest) {
        // Fonts are compared by asset name, which for a folder font is its file name without
        // folder and extension: with "title.ttf" in the folder, a manifest font whose asset is
        // "title" is refused.
        if (!assets.insert(font.asset).second)
            return engine::Error{std::string("fonts/") + kFontManifest + ": \"" + font.asset +
                                 "\": the folder already holds a font of that name"};
        auto md5 = engine::Md5HexOfFile(font.file);
        if (!md5) return engine::Error{std::string("fonts/") + kFontManifest + ": \"" + font.asset + "\": " + md5.error().message};
        // The entry name is included because renaming an entry changes the archive even when the
        // font's path and bytes stay the same.
        extra += "\n" + font.entry + "\t" + font.file.string() + "\t" + *md5;
    }
    auto fingerprint = Fingerprint(inputs, extra);
    if (!fingerprint) return fingerprint.error();
    auto made = Output(patchRel_ + "f", *fingerprint, [&]() -> engine::Result<Bytes> {
        std::vector<ZipInput> entries;
        for (const auto& name : names) {
            auto bytes = ReadBytes(folder / name);
            if (!bytes) return bytes.error();
            entries.push_back({name, std::move(*bytes), true});
        }
        for (const auto& font : *manifest) {
            auto bytes = ReadBytes(font.file);
            if (!bytes) return engine::Error{std::string("fonts/") + kFontManifest + ": \"" + font.asset + "\": " + bytes.error().message};
            entries.push_back({font.entry, std::move(*bytes), true});
        }
        // The folder's names are sorted already, but the manifest's fonts were appended after
        // them; sorting the whole makes the order depend on entry names alone.
        std::sort(entries.begin(), entries.end(), [](const ZipInput& a, const ZipInput& b) { return a.name < b.name; });
        return WriteZip(entries);
    });
    if (!made) return made.error();
    List(patchList_, "f", *made);
    return {};
}

// Gives a copy with its entries in name order, so the text of a list does not depend on the order
// in which the build steps added to it.
content::FileList Sorted(const content::FileList& list) {
    std::vector<std::pair<std::string, content::PatchData>> entries(list.begin(), list.end());
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    content::FileList sorted;
    for (auto& [name, data] : entries) sorted.Add(name, data);
    return sorted;
}

engine::Status Builder::Lists() {
    for (const auto& [name, data] : patchList_)
        if (!IsPublishedName(name)) return engine::Error{name + ": not a name the lists may carry"};
    // exceptionfile.txt must be made before the patch list is closed, because it becomes an entry
    // of that list. A changed bundle of a song fetched on demand therefore changes
    // exceptionfile.txt, and through its checksum patchfile.txt as well.
    auto exception = Always(patchRel_ + "exceptionfile.txt", TextBytes(content::FormatFileList(Sorted(exceptionList_))));
    if (!exception) return exception.error();
    List(patchList_, "exceptionfile.txt", *exception);
    patchList_ = Sorted(patchList_);
    auto patch = Always(patchRel_ + "patchfile.txt", TextBytes(content::FormatFileList(patchList_)));
    if (!patch) return patch.error();
    patchListSize_ = static_cast<std::uint64_t>(patch->size);
    patchListMd5_ = patch->md5;
    return {};
}

engine::Status Builder::Archives() {
    // The initial patch carries every patcher file and the list itself, so a file patch right after it
    // finds nothing to fetch.
    struct Member {
        std::string name, md5;
        std::uint64_t size = 0;
    };
    std::vector<Member> members;
    // Lists has already sorted patchList_, so the same files with the same sizes are split among
    // the archives in the same way in each build.
    for (const auto& [name, data] : patchList_) members.push_back({name, data.CheckSum, static_cast<std::uint64_t>(data.FileSize)});
    members.push_back({"patchfile.txt", patchListMd5_, patchListSize_});

    std::vector<std::vector<Member>> archives(1);
    std::uint64_t size = 0;
    for (const auto& member : members) {
        const std::uint64_t bytes = member.size;
        // A new archive is opened only when the current one holds something, so none is empty and
        // a file above the limit gets an archive to itself. With a limit of 16, sizes 10, 5, 4,
        // 20, 1 give (10, 5), (4), (20), (1).
        if (!archives.back().empty() && size + bytes > opt_.maxArchiveBytes) {
            archives.emplace_back();
            size = 0;
        }
        archives.back().push_back(member);
        size += bytes;
    }
    std::string zipList;
    for (std::size_t i = 0; i < archives.size(); ++i) {
        const std::string name = "data_" + std::to_string(i + 1) + ".zip";
        std::string extra = "archive";
        for (const auto& member : archives[i]) extra += "\n" + member.name + "\t" + member.md5;
        // No input files are given: the members' names and MD5s, in order, stand for their
        // content. A file that changes remakes the archive it is in, and other archives only if
        // the split moves members between them.
        auto fingerprint = Fingerprint({}, extra);
        if (!fingerprint) return fingerprint.error();
        auto made = Output(zipRel_ + name, *fingerprint, [&]() -> engine::Result<Bytes> {
            std::vector<ZipInput> entries;
            for (const auto& member : archives[i]) {
                // The bytes are asked of the output set and not read from the patch folder, since
                // a file made in this build is not written there until Commit.
                auto bytes = outputs_.BytesOf(patchRel_ + member.name);
                if (!bytes) return bytes.error();
                entries.push_back({member.name, std::move(*bytes), member.name.ends_with(".txt")});
            }
            return WriteZip(entries);
        });
        if (!made) return made.error();
        zipList += name + "\t" + std::to_string(made->size) + "\t" + made->md5 + "\n";
    }
    if (auto made = Always(zipRel_ + "zipfile.txt", TextBytes(zipList)); !made) return made.error();
    return {};
}

// The source of each entry is gathered before anything is drawn or packed, so two sources for one
// name are found even when the old expansion.zip can be kept. The nested maps sort by bundle and
// then by file name, which fixes the order in both levels of the archive.
engine::Status Builder::Common(const std::vector<SoundSource>& sounds, const std::vector<TemplateSource>& templates) {
    // Every file of every common bundle, by bundle and name: a file of the folder, a template, a drawn
    // file (by its index in the drawn list) or a rendered sound.
    struct Source {
        fs::path file;
        // At 0 or above, the bytes come from the drawn list and file is empty; at -1 they are read
        // from file. In both cases shown is what error messages call the source.
        int drawn = -1;
        std::string shown;
    };
    std::map<std::string, std::map<std::string, Source>> bundles;
    const fs::path folder = opt_.assets / "common";
    std::vector<fs::path> inputs;
    for (const auto& bundle : FoldersUnder(folder)) {
        // The synchronous loader does not lower-case names; lower-case files work with both loaders.
        if (!IsCommonBundleName(bundle))
            return engine::Error{"common/" + bundle + ": a common bundle's folder name may hold only a-z 0-9 _"};
        for (const auto& name : FilesUnder(folder / bundle)) {
            inputs.push_back(folder / bundle / name);
            bundles[bundle][name] = {folder / bundle / name, -1, "common/" + bundle + "/" + name};
        }
    }
    // A template's name and bundle are in its path, which the fingerprint holds with its bytes.
    for (const auto& t : templates) {
        // try_emplace leaves an existing entry as it is, so on a clash the iterator points to the
        // earlier source and the message can name it. Folder files go in first, then templates,
        // drawn files and sounds.
        auto [it, fresh] = bundles[t.bundle].try_emplace(t.entry, Source{t.file, -1, t.shown});
        if (!fresh) return engine::Error{t.shown + ": " + it->second.shown + " already gives " + t.bundle + "/" + t.entry};
        inputs.push_back(t.file);
    }
    // Names are enough at this point, so no picture is drawn when expansion.zip is kept. The index
    // stored below also fits the drawn list, as both lists are built by the same code in the same
    // order.
    auto planned = PlannedCommonArt();
    if (!planned) return planned.error();
    for (std::size_t i = 0; i < planned->size(); ++i) {
        const DrawnFile& file = (*planned)[i];
        auto [it, fresh] = bundles[file.bundle].try_emplace(file.name, Source{{}, static_cast<int>(i), "drawn"});
        if (!fresh)
            return engine::Error{it->second.shown + ": the artwork also draws " + file.bundle + "/" + file.name};
    }
    // Drawn files have no source file to put among the inputs, so the version of the art code
    // stands for them in the fingerprint.
    std::string extra = "expansion\ndrawn " + rhythm_art::ArtCodeVersion();
    if (!sounds.empty()) inputs.push_back(opt_.assets / "sounds" / "sounds.json");
    for (const auto& sound : sounds) {
        const std::string name = sound.name + ".ogg";
        auto [it, fresh] = bundles[sound.bundle].try_emplace(name, Source{sound.rendered, -1, "sounds/sounds.json." + sound.name});
        if (!fresh)
            return engine::Error{"sounds/sounds.json." + sound.name + ".bundle: " + it->second.shown + " already gives " +
                                 sound.bundle + "/" + name};
        // The rendered file itself is not an input; its score and its render key stand for it,
        // together with the bundle and name it goes to.
        inputs.push_back(sound.score);
        extra += "\nsound " + sound.bundle + "/" + name + " " + sound.renderKey;
    }
    auto fingerprint = Fingerprint(inputs, extra);
    if (!fingerprint) return fingerprint.error();
    // Unlike the patch files, this archive lies outside the numbered folder and is in neither list
    // nor in the initial patch, so Common adds nothing to patchList_ or published_.
    auto made = Output("expansion.zip", *fingerprint, [&]() -> engine::Result<Bytes> {
        auto drawn = DrawCommonArt();
        if (!drawn) return drawn.error();
        Log("drew " + std::to_string(drawn->size()) + " files of the common bundles");
        std::vector<ZipInput> archive;
        for (auto& [bundle, files] : bundles) {
            std::vector<ZipInput> entries;
            for (auto& [name, source] : files) {
                Bytes bytes;
                if (source.drawn >= 0) {
                    // Moving is allowed because each drawn index was stored in just one entry
                    // above, so no bytes are asked for twice.
                    bytes = std::move((*drawn)[static_cast<std::size_t>(source.drawn)].bytes);
                } else {
                    auto read = ReadBytes(source.file);
                    if (!read) return engine::Error{source.shown + ": cannot be read"};
                    bytes = std::move(*read);
                }
                // PNG and Ogg data is compressed already and would hardly shrink, so these entries
                // get false in the field where the others get true.
                const bool packed = name.ends_with(".png") || name.ends_with(".ogg");
                entries.push_back({name, std::move(bytes), !packed});
            }
            auto zip = WriteZip(entries);
            if (!zip) return zip.error();
            // Each bundle is a zip of its own inside the outer one: bundle "ui" would become the
            // entry "assets/ui_c". The inner zip is not packed a second time.
            archive.push_back({"assets/" + bundle + "_c", std::move(*zip), false});
        }
        return WriteZip(archive);
    });
    if (!made) return made.error();
    return {};
}

engine::Status Builder::ContactSheet(const std::vector<SongSource>& songs) const {
    std::vector<rhythm_art::SheetItem> items;
    // The art is drawn again here: Common draws only when expansion.zip has to be made, and it
    // keeps no bytes afterwards.
    auto drawn = DrawCommonArt();
    if (!drawn) return drawn.error();
    // Atlases also give a .json entry, which is no picture and is passed over.
    for (auto& file : *drawn)
        if (file.name.ends_with(".png")) items.push_back({file.bundle + "/" + file.name, std::move(file.bytes)});
    for (const auto& song : songs) {
        auto jacket = JacketBytes(song);
        if (!jacket) return jacket.error();
        items.push_back({song.song.ID + "_a/" + song.song.ID + ".png", std::move(*jacket)});
    }
    std::vector<std::uint8_t> png;
    std::string error;
    if (!rhythm_art::DrawContactSheet(items, png, error)) return engine::Error{"--contact-sheet: " + error};
    if (auto s = engine::WriteFileAtomically(opt_.contactSheet, png, 0644); !s)
        return engine::Error{"--contact-sheet: " + s.error().message};
    Log("contact sheet: " + opt_.contactSheet.string() + " (" + std::to_string(items.size()) + " pictures)");
    return {};
}

engine::Result<BuildReport> Builder::Run() {
    if (!fs::is_directory(opt_.assets)) return engine::Error{opt_.assets.string() + ": no such source folder"};
    auto sources = ReadTableSources(opt_.assets);
    if (!sources) return sources.error();
    std::vector<SongSource> songs;
    for (const auto& folder : FoldersUnder(opt_.assets / "songs")) {
        auto song = ReadSongSource(opt_.assets / "songs" / folder, "songs/" + folder);
        if (!song) return song.error();
        // The songs join the table before CheckTables runs, so that they are checked with the rest
        // and then written into db.bytes. This line must stay ahead of the move below, which
        // empties the song.
        sources->tables.SongTable.Add(song->song.ID, song->song);
        songs.push_back(std::move(*song));
    }
    if (auto s = CheckTables(*sources); !s) return s.error();
    auto templates = ReadTemplateSources(opt_.assets / "templates");
    if (!templates) return templates.error();
    // Rendering is slow, so it waits until every source has been read and checked.
    auto sounds = ReadSoundSources(opt_.assets / "sounds");
    if (!sounds) return sounds.error();
    if (auto s = RenderSongsMusic(songs, opt_.out / kRenderCache, log_); !s) return s.error();
    // Common reads each sound.rendered from disk when it packs, so the sounds must have been
    // rendered by then.
    if (auto s = RenderSounds(*sounds, opt_.out / kRenderCache, log_); !s) return s.error();

    auto plain = content::WriteDBTables(sources->tables, sources->filterOrder);
    if (!plain) return plain.error();
    auto db = WriteZip({{"db.bytes", SealDeterministic(engine::ContentKey(), *plain), false}});
    if (!db) return db.error();
    auto made = Always(patchRel_ + "db_db", *db);
    if (!made) return made.error();
    List(patchList_, "db_db", *made);
    // This needs no test for a duplicate, as the set is still empty; the name is entered so that
    // later outputs cannot take it.
    published_.insert("db_db");

    if (auto s = Strings(*sources); !s) return s.error();
    if (auto s = Songs(songs, *sources); !s) return s.error();
    if (auto s = Fonts(); !s) return s.error();
    if (auto s = Lists(); !s) return s.error();
    if (auto s = Archives(); !s) return s.error();
    if (auto s = Common(*sounds, *templates); !s) return s.error();

    // Built from the tables before sealing: with index 2 it is "2-" and the first 12 hex digits of
    // their MD5. It changes with the content folder or the tables, not with a font or a picture
    // alone.
    const std::string version = std::to_string(opt_.cdnIndex) + "-" + engine::Md5Hex(*plain).substr(0, 12);
    auto server = Always("server-tables.json", TextBytes(ServerTables(*sources, version).dump(2) + "\n"));
    if (!server) return server.error();

    // A build for content folder N leaves the other numbered folders alone: one of them may be the
    // one the server publishes until the switch to N.
    const std::string index = std::to_string(opt_.cdnIndex);
    // With index 1, "1/Android/Patch/f" belongs to this build and "2/Android/Patch/f" does not. A
    // path whose first part is not a number, such as "preload/preload_en", belongs to it too.
    // Without a slash, first is the whole name and the size test fails, so "expansion.zip" and
    // even a file called "7" count as not numbered.
    auto owned = [&](const std::string& rel) {
        const std::string first = rel.substr(0, rel.find('/'));
        const bool numbered = !first.empty() && first.size() < rel.size() &&
                              std::all_of(first.begin(), first.end(), [](char c) { return c >= '0' && c <= '9'; });
        return !numbered || first == index;
    };
    if (auto s = outputs_.Commit(owned); !s) return s.error();
    // Comes after Commit, so when the sheet fails the caller gets an error although the build's
    // outputs are already written.
    if (!opt_.contactSheet.empty())
        if (auto s = ContactSheet(songs); !s) return s.error();
    return outputs_.report();
}

}  // namespace

engine::Result<BuildReport> BuildContent(const BuildOptions& options, const std::function<void(const std::string&)>& log) {
    std::error_code ec;
    // A folder that already exists is no error for create_directories, so a repeated build passes
    // here. The error_code form reports failure in ec instead of throwing, which lets it go back
    // as a Result.
    fs::create_directories(options.out, ec);
    if (ec) return engine::Error{options.out.string() + ": cannot be created: " + ec.message()};
    Builder builder(options, log);
    return builder.Run();
}

}  // namespace rhythm_content
