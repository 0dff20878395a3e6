// Content name checks.
#include "server/http/content_path.h"

namespace server {

bool SafeContentName(const std::string& name) {
    if (name.empty() || name.size() > 1024 || name.front() == '/') return false;
    for (char c : name) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
                        c == '_' || c == '/' || c == '-';
        if (!ok) return false;
    }
    size_t start = 0;
    // The "<=" gives a trailing slash one more round: for "a/" start becomes 2, equal to the size,
    // and the empty last segment is refused.
    while (start <= name.size()) {
        const size_t end = std::min(name.find('/', start), name.size());
        const std::string segment = name.substr(start, end - start);
        if (segment.empty() || segment == "." || segment == "..") return false;
        start = end + 1;
    }
    return true;
}

std::optional<std::filesystem::path> ResolveContentFile(const std::filesystem::path& root, const std::string& name) {
    if (!SafeContentName(name)) return std::nullopt;
    std::error_code ec;
    // The root is made canonical too, since the comparison below is purely textual and would fail
    // if the root were reached through a link.
    const auto base = std::filesystem::canonical(root, ec);
    if (ec) return std::nullopt;
    const auto file = std::filesystem::canonical(base / name, ec);
    if (ec) return std::nullopt;
    const auto relative = file.lexically_relative(base);
    // A file outside the root has a relative path that starts with "..": /srv/x seen from /srv/c
    // is ../x.
    if (relative.empty() || *relative.begin() == "..") return std::nullopt;
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    return file;
}

}  // namespace server
