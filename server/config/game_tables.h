// The server's copy of the game tables (--tables FILE, a JSON object written by the content build).
// This part of the server reads only "FilterTable" (names refused as nicknames); other tables are
// kept for the game endpoints that use them.
#pragma once

#include <set>
#include <string>

#include "server/expected.h"

namespace server {

struct GameTables {
    // Normalised (NFC, ASCII lower case) whole names.
    std::set<std::string> filterNames;
};

Expected<GameTables> LoadGameTables(const std::string& path);

}  // namespace server
