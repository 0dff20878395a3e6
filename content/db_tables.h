// The ten game tables as one value, and the plain (deciphered) bytes of the tables file and of a string
// table: consecutive MS-NRBF messages in a fixed order. Reading is all or nothing: a malformed message
// fails with the table's name and the byte offset, and nothing is returned.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "content/multi_map.h"
#include "content/ordered_map.h"
#include "content/quest.h"
#include "content/shop.h"
#include "content/song.h"
#include "content/table_nrbf.h"
#include "content/table_records.h"
#include "engine/core/result.h"

namespace content {

using StringTable = Utility::OrderedMap<std::string, std::string>;

struct DBTables {
    Utility::OrderedMap<std::int32_t, DB::Check> DailyCheckTable;
    Utility::OrderedMap<std::int32_t, DB::CheckSong> DailyCheckSongTable;
    Utility::OrderedMap<std::string, DB::Song> SongTable;
    Utility::MultiMap<DB::Quest::KIND, std::int32_t, DB::Quest> QuestTable;
    Utility::OrderedMap<std::string, DB::ResourcePath> ResourcePathTable;
    Utility::MultiMap<std::int32_t, DB::Shop> ShopTable;
    std::vector<DB::Exp> ExpTable;
    nrbf::StringSet FilterTable;
    Utility::OrderedMap<std::int32_t, Utility::OrderedMap<std::int32_t, DB::Cheer>> CheerTable;
    std::vector<DB::Loading> LoadingTable;
};

// The names of the ten messages, in file order, for messages and tools.
inline constexpr std::string_view kTableNames[10] = {
    "DailyCheckTable", "DailyCheckSongTable", "SongTable", "QuestTable", "ResourcePathTable",
    "ShopTable", "ExpTable", "FilterTable", "CheerTable", "LoadingTable"};

engine::Result<DBTables> ReadDBTables(std::span<const std::uint8_t> plain, const std::string& sourceName);
engine::Result<StringTable> ReadStringTable(std::span<const std::uint8_t> plain, const std::string& sourceName);

// The filter set is written in the order given, so a build is reproducible.
engine::Result<std::vector<std::uint8_t>> WriteDBTables(const DBTables& tables,
                                                          const std::vector<std::string>& filterOrder);
engine::Result<std::vector<std::uint8_t>> WriteStringTable(const StringTable& table);

}  // namespace content
