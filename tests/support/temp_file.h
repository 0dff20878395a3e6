// A file in the temporary folder with given contents, removed when the object goes away.
#pragma once

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>

namespace test {

class TempFile {
public:
    explicit TempFile(std::string_view contents, std::string_view suffix = ".txt") {
        static std::atomic<int> counter{0};
        path_ = std::filesystem::temp_directory_path() /
                ("rhythm_test_" + std::to_string(::getpid()) + "_" + std::to_string(counter++) + std::string(suffix));
        std::ofstream(path_, std::ios::binary).write(contents.data(), static_cast<std::streamsize>(contents.size()));
    }
    ~TempFile() { std::filesystem::remove(path_); }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    std::string path() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

}  // namespace test
