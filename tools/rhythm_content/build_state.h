// What the previous build made: for each output file the fingerprint of its inputs and the MD5 of its
// bytes. Kept in <out>/.rhythm-content-state.json; a missing or unreadable state means "make everything".
#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace rhythm_content {

struct BuildState {
    struct Output {
        std::string fingerprint;
        std::string md5;
    };
    std::map<std::string, Output> outputs;  // by path relative to the output folder

    static BuildState Load(const std::filesystem::path& file);
    std::string Text() const;
};

}  // namespace rhythm_content
