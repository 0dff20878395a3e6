// Feeds any bytes to the table readers (the tables file, a string table) and any text to the list
// parsers: every input must end in a value or an error, never in a crash or a read out of range.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "content/db_tables.h"
#include "content/list_files.h"
#include "engine/core/log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (engine::SetLogLevel(engine::LogLevel::kError), true);  // skipped lines are logged
    (void)quiet;
    const std::span<const std::uint8_t> bytes(data, size);
    (void)content::ReadDBTables(bytes, "fuzz");
    (void)content::ReadStringTable(bytes, "fuzz");
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    (void)content::ParseFileList(text, "fuzz");
    (void)content::ParseSongRevisionList(text, "fuzz");
    return 0;
}
