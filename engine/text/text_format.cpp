// The composite text reader: placeholders are taken one at a time, and one that does not read is
// copied through unchanged.
#include "engine/text/text_format.h"

#include <charconv>

#include "engine/text/number_format.h"

namespace engine {

// The pattern only reaches numbers; a stored text comes back whole. Float stays a separate
// alternative from double so that it picks the overload rounding on 7 digits rather than 15.
std::string FormatArg::Format(std::string_view pattern) const {
    if (const auto* text = std::get_if<std::string>(&value_)) return *text;
    if (const auto* integer = std::get_if<int64_t>(&value_)) return FormatNumber(*integer, pattern);
    if (const auto* fraction = std::get_if<double>(&value_)) return FormatNumber(*fraction, pattern);
    return FormatNumber(std::get<float>(value_), pattern);
}

namespace {

// Succeeds only when the whole text, less surrounding spaces, is one number: " -5 " reads, while
// "", "1 2" and "5x" do not.
bool ReadInt(std::string_view text, int& out) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    if (text.empty()) return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc{} && end == text.data() + text.size();
}

// Characters as the player counts them: UTF-8 continuation bytes do not count.
size_t CharacterCount(std::string_view text) {
    size_t count = 0;
    for (char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

// The text of one placeholder's inside ("1,-5:00"), or false when it does not read.
bool Expand(std::string_view inside, std::span<const FormatArg> args, std::string& out) {
    // The first colon ends the head, so a pattern may hold further colons. The comma is then
    // sought in the head alone: "0:#,##0" has a pattern with a comma but no width.
    const size_t colon = inside.find(':');
    const std::string_view head = inside.substr(0, colon);
    const std::string_view pattern = colon == std::string_view::npos ? std::string_view{} : inside.substr(colon + 1);
    const size_t comma = head.find(',');
    int index = 0, width = 0;
    // Every check comes before the append to `out`, so on false the caller can copy the
    // placeholder without half a result in front of it.
    if (!ReadInt(head.substr(0, comma), index) || index < 0 || static_cast<size_t>(index) >= args.size()) return false;
    if (comma != std::string_view::npos && !ReadInt(head.substr(comma + 1), width)) return false;
    const std::string text = args[static_cast<size_t>(index)].Format(pattern);
    // The width is a minimum, never a cut: "{0,-5}" with "abc" adds two spaces after it, and a
    // longer text goes in whole.
    const size_t length = CharacterCount(text), want = static_cast<size_t>(width < 0 ? -width : width);
    const std::string padding(length < want ? want - length : 0, ' ');
    out += width < 0 ? text + padding : padding + text;
    return true;
}

}  // namespace

std::string FormatTextArgs(std::string_view pattern, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(pattern.size() + 16);
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        // Doubled braces are tested before placeholders, so "{{0}}" comes out as "{0}" and takes
        // no argument.
        if ((c == '{' || c == '}') && i + 1 < pattern.size() && pattern[i + 1] == c) {
            out += c;
            ++i;
            continue;
        }
        if (c != '{') {
            out += c;
            continue;
        }
        const size_t close = pattern.find('}', i + 1);
        const size_t nextOpen = pattern.find('{', i + 1);
        // Another "{" before the "}" makes this one plain text, so in "{a {0}" the later
        // placeholder still reads. With no further "{", nextOpen is npos, the largest value, and
        // the comparison is false.
        if (close == std::string_view::npos || nextOpen < close) {
            out += c;  // an unclosed brace stays as text
            continue;
        }
        const std::string_view placeholder = pattern.substr(i, close - i + 1);
        if (!Expand(placeholder.substr(1, placeholder.size() - 2), args, out)) out += placeholder;
        // Stops on the closing brace; the loop's own increment steps past it.
        i = close;
    }
    return out;
}

}  // namespace engine
