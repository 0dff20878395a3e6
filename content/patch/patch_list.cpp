// Line splitting is shared by every list; the per-field checks are the kinds' own.
#include "content/patch/patch_list.h"

#include <charconv>
#include <vector>

#include "content/patch/content_name.h"
#include "engine/core/log.h"
#include "engine/io/atomic_file.h"

namespace content {
namespace {

// Calls onLine(line, number) for every line; LF, CR LF and lone CR all end a line.
template <class OnLine>
void ForEachLine(std::string_view text, OnLine&& onLine) {
    // Blank and comment lines are counted too, so the number in a log line matches the one in a
    // text editor.
    int number = 0;
    std::size_t start = 0;
    // A final line end adds no empty last line, and an empty text gives no calls.
    while (start < text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = text.size();
        ++number;
        onLine(text.substr(start, end - start), number);
        // Steps over the LF of a CR LF pair, which would otherwise count as an extra line. In
        // "a\r\nb" the end moves from 1 to 2 and the next line starts at 3.
        if (end < text.size() && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ++end;
        start = end + 1;
    }
}

// The whole field must be the number: "12 " fails because parsing stops before the space,
// "2147483648" because it overflows, and "-5" on the sign test. On failure size may already have
// been written.
bool ParseSize(std::string_view text, std::int32_t& size) {
    if (text.empty()) return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), size);
    return ec == std::errc{} && end == text.data() + text.size() && size >= 0;
}

// 32 hexadecimal digits in either case, lower-cased; false for anything else.
bool ParseChecksum(std::string_view text, std::string& out) {
    if (text.size() != 32) return false;
    out.clear();
    for (char c : text) {
        if (c >= 'A' && c <= 'F') c = static_cast<char>(c - 'A' + 'a');
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
        out += c;
    }
    return true;
}

}  // namespace

PatchList ParsePatchList(std::string_view text, PatchListKind kind, const std::string& source) {
    PatchList list;
    ForEachLine(text, [&](std::string_view line, int number) {
        // Such lines are not counted as malformed, wherever in the line the "**" stands.
        if (line.empty() || line.find("**") != std::string_view::npos) return;
        const auto skip = [&](const std::string& why) {
            ++list.malformed;
            engine::LogWarning(source + ":" + std::to_string(number) + ": skipped a list line (" + why + ")");
        };
        const auto fields = SplitTabs(line);
        // The size is field 1 for archives and field 2 for files, with the MD5 right after it. A
        // line thus needs at least 3 or 4 fields, and extra ones are ignored.
        const std::size_t sizeField = kind == PatchListKind::Archives ? 1 : 2;
        if (fields.size() < sizeField + 2) return skip("fewer than " + std::to_string(sizeField + 2) + " fields");
        if (auto why = UnsafeContentName(fields[0])) return skip("unsafe name: " + *why);
        PatchData data;
        data.index = kind == PatchListKind::Archives ? std::string("0") : std::string(fields[1]);
        if (!ParseSize(fields[sizeField], data.FileSize)) return skip("the size is not a decimal number");
        if (!ParseChecksum(fields[sizeField + 1], data.CheckSum)) return skip("the MD5 is not 32 hexadecimal digits");
        // Add refuses a known key, so the first entry's size and MD5 stand and malformed stays as
        // it was.
        if (!list.entries.Add(std::string(fields[0]), std::move(data)))
            engine::LogInfo(source + ":" + std::to_string(number) + ": a name listed again is ignored");
    });
    return list;
}

engine::Result<std::string> ReadText(const std::filesystem::path& path) {
    auto bytes = engine::ReadWholeFile(path);
    if (!bytes.ok()) return bytes.error();
    return std::string(bytes->begin(), bytes->end());
}

PatchList ReadPatchList(const std::filesystem::path& path, PatchListKind kind) {
    std::error_code ec;
    // A path that is not a regular file, such as a folder, also gives an empty list without a log
    // line; only a failed read is logged.
    if (!std::filesystem::is_regular_file(path, ec)) return {};
    auto text = ReadText(path);
    if (!text.ok()) {
        engine::LogWarning(path.string() + ": cannot be read: " + text.error().message);
        return {};
    }
    return ParsePatchList(*text, kind, path.string());
}

std::set<std::string> ReadNameList(const std::filesystem::path& path) {
    std::set<std::string> names;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return names;
    auto text = ReadText(path);
    if (!text.ok()) return names;
    ForEachLine(*text, [&](std::string_view line, int) {
        if (!line.empty()) names.emplace(line);
    });
    return names;
}

// The set makes the output sorted and free of duplicates. Each name ends in a line feed, so
// ReadNameList reads back the same set.
std::string FormatNameList(const std::set<std::string>& names) {
    std::string text;
    for (const auto& name : names) text += name + "\n";
    return text;
}

engine::Status WriteTextAtomically(const std::filesystem::path& path, std::string_view text) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    return engine::WriteFileAtomically(path, std::span<const std::uint8_t>(bytes, text.size()), 0644);
}

}  // namespace content
