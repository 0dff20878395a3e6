// A bundle file in the temporary folder holding the content fixtures' jacket (s001.png) and music
// (s001.wav) under the given song index, and a wait for loads that finish on the loader's thread.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "app/select/bundle_loader.h"
#include "tools/rhythm_content/zip_writer.h"

namespace app::select::test {

inline std::vector<std::uint8_t> FixtureBytes(const std::string& name) {
    std::ifstream in(std::filesystem::path(RHYTHM_CONTENT_FIXTURES) / "songs/s001" / name, std::ios::binary);
    return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class TempBundle {
public:
    explicit TempBundle(const std::vector<std::string>& songs) {
        static int counter = 0;
        path_ = std::filesystem::temp_directory_path() /
                ("rhythm-select-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::vector<rhythm_content::ZipInput> entries;
        for (const auto& song : songs) {
            entries.push_back({song + ".png", FixtureBytes("jacket.png"), false});
            entries.push_back({song + ".wav", FixtureBytes("music.wav"), false});
        }
        auto zip = rhythm_content::WriteZip(entries);
        EXPECT_TRUE(zip.ok());
        std::ofstream(path_, std::ios::binary)
            .write(reinterpret_cast<const char*>(zip->data()), static_cast<std::streamsize>(zip->size()));
    }
    ~TempBundle() { std::filesystem::remove(path_); }
    TempBundle(const TempBundle&) = delete;
    TempBundle& operator=(const TempBundle&) = delete;
    std::string path() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

// Polls the loader (as a frame would) until `done` holds or five seconds of wall time pass.
template <class F>
bool PollUntil(BundleLoader& loader, F done) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done()) {
        if (std::chrono::steady_clock::now() > limit) return false;
        loader.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace app::select::test
