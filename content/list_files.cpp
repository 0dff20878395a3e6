// Lines may end in LF or CR LF; a line that holds "**" is a comment, as on the server's lists.
#include "content/list_files.h"

#include <charconv>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/core/log.h"
#include "engine/io/atomic_file.h"

namespace content {
namespace {

// Turns the tab-separated lists into ordered maps and back into text. The two readers load a whole
// file and pass its text to the matching parser, which walks it line by line, cuts each line into
// views and copies the wanted fields into the map. A faulty line is logged with its number and
// dropped while the rest still loads. The views point into the caller's text, which must outlive
// them; the maps own their strings.
template <class OnLine>
void ForEachLine(std::string_view text, OnLine&& onLine) {
    int number = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        ++number;
        onLine(line, number);
        if (end == text.size()) break;
        start = end + 1;
    }
}

std::string ReadText(const std::filesystem::path& path, bool& exists) {
    std::error_code ec;
    exists = std::filesystem::is_regular_file(path, ec);
    if (!exists) return {};
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void Skip(const std::string& source, int line, std::string_view why) {
    engine::LogWarning(source + ":" + std::to_string(line) + ": skipped a list line (" + std::string(why) + ")");
}

}  // namespace

std::vector<std::string_view> SplitTabs(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    while (true) {
        // "a\t\tb" gives "a", "" and "b", so later fields keep their positions. An empty line
        // gives one empty field, which is why callers may read fields[0] without a size check.
        const std::size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos) break;
        start = tab + 1;
    }
    return fields;
}

FileList ParseFileList(std::string_view text, const std::string& sourceName) {
    FileList list;
    ForEachLine(text, [&](std::string_view line, int number) {
        if (line.empty() || line.find("**") != std::string_view::npos) return;
        const auto fields = SplitTabs(line);
        if (fields.size() < 3 || fields[0].empty()) return Skip(sourceName, number, "fewer than three fields");
        std::int32_t size = 0;
        const auto [end, ec] = std::from_chars(fields[2].data(), fields[2].data() + fields[2].size(), size);
        // from_chars stops at the first character that is not a digit, so "12x" parses as 12 and
        // is refused only because `end` falls short of the field's end. An empty field or a value
        // above 2147483647 sets `ec`; "-5" parses and needs the sign test.
        if (ec != std::errc{} || end != fields[2].data() + fields[2].size() || size < 0)
            return Skip(sourceName, number, "the size is not a decimal number");
        // The checksum is optional: a line with three fields gets an empty one.
        PatchData data{std::string(fields[1]), size, fields.size() > 3 ? std::string(fields[3]) : std::string()};
        if (!list.Add(std::string(fields[0]), std::move(data))) Skip(sourceName, number, "a name listed twice");
    });
    return list;
}

SongRevisionList ParseSongRevisionList(std::string_view text, const std::string& sourceName) {
    SongRevisionList list;
    ForEachLine(text, [&](std::string_view line, int number) {
        // The shortest usable line, an index of one character and a tab, has two characters, so
        // anything shorter is dropped silently. The revision after the tab may be empty.
        if (line.size() <= 1) return;
        const auto fields = SplitTabs(line);
        if (fields.size() < 2 || fields[0].empty()) return Skip(sourceName, number, "no tab after the song index");
        list.Set(std::string(fields[0]), std::string(fields[1]));
    });
    return list;
}

FileList ReadFileList(const std::filesystem::path& path) {
    bool exists = false;
    const std::string text = ReadText(path, exists);
    return exists ? ParseFileList(text, path.string()) : FileList{};
}

SongRevisionList ReadSongRevisionList(const std::filesystem::path& path) {
    bool exists = false;
    const std::string text = ReadText(path, exists);
    return exists ? ParseSongRevisionList(text, path.string()) : SongRevisionList{};
}

std::string FormatFileList(const FileList& list) {
    std::string text;
    for (const auto& [name, data] : list)
        text += name + "\t" + data.index + "\t" + std::to_string(data.FileSize) + "\t" + data.CheckSum + "\n";
    return text;
}

engine::Status WriteSongRevisionList(const std::filesystem::path& path, const SongRevisionList& list) {
    std::string text;
    for (const auto& [song, revision] : list) text += song + "\t" + revision + "\n";
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    return engine::WriteFileAtomically(path, std::span<const std::uint8_t>(bytes, text.size()), 0644);
}

}  // namespace content
