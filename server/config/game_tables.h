// The server's copy of the game tables (--tables FILE: the content build's server-tables.json, made
// from the same sources as the game's tables). This part of the server reads the table version and
// "filter" (names refused as nicknames); the other tables belong to the game endpoints that use them.
#pragma once

#include <set>
#include <string>

#include "server/expected.h"

namespace server {

struct GameTables {
    std::string version;
    // Normalised (NFC, ASCII lower case) whole names.
    std::set<std::string> filterNames;
};

Expected<GameTables> LoadGameTables(const std::string& path);

}  // namespace server
