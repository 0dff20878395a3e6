// Where the content lives on this machine when no setting says: the device's data folder and the
// expansion archive beside the program.
#pragma once

#include <filesystem>

namespace content {

std::filesystem::path DefaultDataFolder();
std::filesystem::path DefaultExpansionArchive();

}  // namespace content
