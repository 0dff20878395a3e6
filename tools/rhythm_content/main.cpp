// rhythm-content: builds the content the server hosts and the client reads from the sources in assets/.
//   rhythm-content build [--assets DIR] [--out DIR] [--cdn-index N] [--contact-sheet FILE.png] [--quiet]
//   rhythm-content embed --preload DIR --cpp FILE
#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>

#include "engine/io/atomic_file.h"
#include "tools/rhythm_content/content_builder.h"
#include "tools/rhythm_content/embed_source.h"

namespace {

// Returns 2, the exit status for a wrong command line; a failure of the work itself exits with 1.
int Usage() {
    std::cerr << "usage: rhythm-content build [--assets DIR] [--out DIR] [--cdn-index N] [--contact-sheet FILE.png] [--quiet]\n"
                 "       rhythm-content embed --preload DIR --cpp FILE\n";
    return 2;
}

int Embed(int argc, char** argv) {
    std::filesystem::path preload, cpp;
    // Arguments are read as pairs of flag and value from index 2 on. For "embed --preload P --cpp
    // F" argc is 6 and i takes 2 and 4; the test on i + 1 keeps the value inside argv.
    for (int i = 2; i + 1 < argc; i += 2) {
        const std::string_view arg = argv[i];
        if (arg == "--preload") preload = argv[i + 1];
        else if (arg == "--cpp") cpp = argv[i + 1];
        else return Usage();
    }
    // An odd argc means a last flag without its value. The loop stops before such a flag, so only
    // this test catches it.
    if (preload.empty() || cpp.empty() || argc % 2 != 0) return Usage();
    auto source = rhythm_content::EmbedPreloadSource(preload);
    if (!source) {
        std::cerr << "rhythm-content: " << source.error().message << '\n';
        return 1;
    }
    // The bytes are a view into the string held by source, which must stay alive and unchanged
    // until the write has returned.
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(source->data());
    if (auto w = engine::WriteFileAtomically(cpp, std::span<const std::uint8_t>(bytes, source->size()), 0644); !w) {
        std::cerr << "rhythm-content: " << w.error().message << '\n';
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && std::string_view(argv[1]) == "embed") return Embed(argc, argv);
    if (argc < 2 || std::string_view(argv[1]) != "build") return Usage();
    rhythm_content::BuildOptions options;
    bool quiet = false;
    // A flag that needs a value but stands last fails its hasValue test, matches no later branch
    // and ends in Usage().
    for (int i = 2; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--assets" && hasValue) options.assets = argv[++i];
        else if (arg == "--out" && hasValue) options.out = argv[++i];
        else if (arg == "--cdn-index" && hasValue) {
            const std::string_view value = argv[++i];
            // The whole value must be used up: "3x" stops at the x, so end falls short; an empty
            // value gives an error code; "-1" parses and is caught by the test for below 0.
            const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), options.cdnIndex);
            if (ec != std::errc{} || end != value.data() + value.size() || options.cdnIndex < 0) {
                std::cerr << "rhythm-content: --cdn-index needs a whole number, not \"" << value << "\"\n";
                return 2;
            }
        } else if (arg == "--contact-sheet" && hasValue) options.contactSheet = argv[++i];
        else if (arg == "--quiet") quiet = true;
        else return Usage();
    }
    std::error_code ec;
    // With an error code the test gives false for a folder that cannot be looked up, instead of
    // throwing.
    if (!std::filesystem::is_directory(options.assets, ec)) {
        std::cerr << "rhythm-content: " << options.assets.string() << ": no such source folder (--assets)\n";
        return 1;
    }
    // The steady clock keeps the measured time right when the system clock is set during a build.
    const auto start = std::chrono::steady_clock::now();
    // --quiet silences these progress lines and the summary; errors go to stderr in either case.
    auto report = rhythm_content::BuildContent(options, [&](const std::string& line) {
        if (!quiet) std::cout << line << '\n';
    });
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!report) {
        std::cerr << "rhythm-content: " << options.assets.string() << "/" << report.error().message << '\n';
        return 1;
    }
    if (quiet) return 0;
    char time[32];
    std::snprintf(time, sizeof time, "%.3f", seconds);
    std::cout << "rhythm-content: " << report->made << " made, " << report->unchanged << " unchanged, " << report->written
              << " written, " << report->removed << " removed in " << time << " s → " << options.out.string() << '\n';
    return 0;
}
