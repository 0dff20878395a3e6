// Reads the table sources (assets/tables/*.json) into the game tables, checks what the client and the
// server both rely on, and writes the server's copy (server-tables.json).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "content/db_tables.h"
#include "engine/codec/json_record.h"
#include "engine/core/result.h"

namespace rhythm_content {

struct TableSources {
    content::DBTables tables;  // SongTable is filled from the song folders, not here
    std::vector<std::string> filterOrder;
};

// `assets` is the source root; names in messages are relative to it.
engine::Result<TableSources> ReadTableSources(const std::filesystem::path& assets);

// Checks across tables, once the songs are in: rewards that name songs, the level curve, item rows.
engine::Status CheckTables(const TableSources& sources);

// The tables the server decides with, from the same rows; `version` stamps the build.
engine::Json ServerTables(const TableSources& sources, const std::string& version);

}  // namespace rhythm_content
