// Kept apart from the manager so that the device facts (and their log sink) stay out of its unit.
#include "content/data_folder.h"

#include <system_error>

#include "engine/io/device.h"

namespace content {

std::filesystem::path DefaultDataFolder() {
    engine::Device device;
    auto folder = device.DataFolder();
    return folder ? *folder : std::filesystem::path("datas");
}

std::filesystem::path DefaultExpansionArchive() {
    std::error_code ec;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path("expansion.zip") : program.parent_path() / "expansion.zip";
}

}  // namespace content
