// The gallery as a program: engine options as for the game (--headless, --virtual-time,
// --screenshot T:FILE, --input-script FILE, ...), plus --atlas-dir DIR for the drawn atlas.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "gallery.h"

int main(int argc, char** argv) {
    std::vector<std::string> rest;
    auto options = engine::HostOptions::Parse(argc, argv, &rest);
    if (!options) {
        std::fprintf(stderr, "engine_gallery: %s\n", options.error().message.c_str());
        return 2;
    }
    std::string dir = (std::filesystem::temp_directory_path() / "engine_gallery").string();
    for (size_t i = 0; i + 1 < rest.size(); ++i)
        if (rest[i] == "--atlas-dir") dir = rest[i + 1];
    options->title = "Engine gallery";
    engine::ComponentRegistry registry;
    engine::gallery::RegisterComponents(registry);
    auto host = engine::Host::Create(*options, &registry);
    if (!host) {
        std::fprintf(stderr, "engine_gallery: %s\n", host.error().message.c_str());
        return 1;
    }
    auto root = engine::gallery::Build(**host, dir);
    if (!root) {
        std::fprintf(stderr, "engine_gallery: %s\n", root.error().message.c_str());
        return 1;
    }
    return (*host)->Run();
}
