// rhythm-content embed: turns the built preload string tables (<out>/preload/preload_<code>) into a C++
// source that registers them as the app's built-in text assets, so the client carries the tables of
// the same build as its content.
#pragma once

#include <filesystem>
#include <string>

#include "engine/core/result.h"

namespace rhythm_content {

engine::Result<std::string> EmbedPreloadSource(const std::filesystem::path& preloadFolder);

}  // namespace rhythm_content
