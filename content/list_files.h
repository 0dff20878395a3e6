// The text lists in the data folder: the content file lists (name, revision, size, checksum; tab
// separated) and the list of downloaded unlocked songs (song index, revision). A malformed line is
// skipped with a log line naming the file and the line; it never stops the rest of the list.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "content/ordered_map.h"
#include "content/patch_data.h"
#include "engine/core/result.h"

namespace content {

using FileList = Utility::OrderedMap<std::string, PatchData>;
using SongRevisionList = Utility::OrderedMap<std::string, std::string>;

// `sourceName` names the text in log lines.
// The tab-separated fields of one list line, empty ones included.
std::vector<std::string_view> SplitTabs(std::string_view line);

FileList ParseFileList(std::string_view text, const std::string& sourceName);
SongRevisionList ParseSongRevisionList(std::string_view text, const std::string& sourceName);

// A missing file gives an empty list.
FileList ReadFileList(const std::filesystem::path& path);
SongRevisionList ReadSongRevisionList(const std::filesystem::path& path);

// One line per entry, "name\trevision\tsize\tchecksum".
std::string FormatFileList(const FileList& list);
// One line per entry, in map order: "song\trevision"; written through a temporary file and a rename.
engine::Status WriteSongRevisionList(const std::filesystem::path& path, const SongRevisionList& list);

}  // namespace content
