// Content file names from a URL, checked before they touch the file system: only [A-Za-z0-9._/-],
// no empty, "." or ".." segment, no leading "/", no backslash. The resolved file must also lie
// inside the content folder after symbolic links are followed.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace server {

bool SafeContentName(const std::string& name);

// The regular file under root that the name denotes, or nothing.
std::optional<std::filesystem::path> ResolveContentFile(const std::filesystem::path& root, const std::string& name);

}  // namespace server
