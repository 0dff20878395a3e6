// Which names from the content server's lists may become paths in the data folder: relative paths of
// segments made of letters, digits, '.', '_' and '-', joined by '/', with no empty, "." or ".." segment.
// Anything else (absolute paths, backslashes, drive letters, spaces, control characters) is refused, so a
// list can never steer a write or a delete outside the data folder.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace content {

// Why `name` may not be used as a data-folder path, or nothing when it may.
std::optional<std::string> UnsafeContentName(std::string_view name);

}  // namespace content
