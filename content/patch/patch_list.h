// The patcher's lists: the server's archive list ("zipfile.txt": name, size, MD5) and file list
// ("patchfile.txt": name, revision, size, MD5), the local copies, and the list of unpacked archives.
// Lines end in LF and/or CR; empty lines are skipped and a line holding "**" is a comment. A line whose
// name is unsafe (see content_name.h), whose size is not a decimal int32 or whose MD5 is not 32
// hexadecimal digits is skipped with a log line "source:line: ..." and counted, so a caller can refuse
// to delete anything on the strength of a damaged list. A name listed again is ignored (not a fault).
#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <string_view>

#include "content/list_files.h"
#include "engine/core/result.h"

namespace content {

enum class PatchListKind {
    Archives,  // name, size, MD5; the revision of every entry is "0"
    Files,     // name, revision, size, MD5
};

struct PatchList {
    FileList entries;  // in list order; checksums lower-cased
    int malformed = 0;  // lines skipped as faulty
};

PatchList ParsePatchList(std::string_view text, PatchListKind kind, const std::string& source);
// A missing file is an empty list.
PatchList ReadPatchList(const std::filesystem::path& path, PatchListKind kind);

// The names of unpacked archives, one a line; a missing file is an empty set.
std::set<std::string> ReadNameList(const std::filesystem::path& path);
std::string FormatNameList(const std::set<std::string>& names);

// Whole text files through a temporary file and a rename.
engine::Status WriteTextAtomically(const std::filesystem::path& path, std::string_view text);
engine::Result<std::string> ReadText(const std::filesystem::path& path);

}  // namespace content
