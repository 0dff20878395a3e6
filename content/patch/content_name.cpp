// Segment by segment; the first fault found is the one reported.
#include "content/patch/content_name.h"

namespace content {
namespace {

// Checks a listed name by cutting it at each '/' and testing every piece. Characters are compared
// with plain ASCII ranges, so neither the locale nor a UTF-8 byte can widen the set. A returned
// text is the reason for refusal.
bool AllowedChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
           c == '-';
}

}  // namespace

std::optional<std::string> UnsafeContentName(std::string_view name) {
    if (name.empty()) return "an empty name";
    if (name.size() > 512) return "a name longer than 512 characters";
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = name.find('/', start);
        const std::string_view segment =
            name.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        // For "a/" the second pass starts at 2, the end of the name, and substr gives an empty
        // piece, so a trailing '/' is caught here.
        if (segment.empty()) return "an empty path segment (a leading, doubled or trailing '/')";
        if (segment == "." || segment == "..") return "a '.' or '..' path segment";
        for (char c : segment)
            if (!AllowedChar(c)) return "a character other than letters, digits, '.', '_', '-' and '/'";
        if (slash == std::string_view::npos) return std::nullopt;
        start = slash + 1;
    }
}

}  // namespace content
