// The songs of a channel (`baseSongList`) and of a channel and level (`songList`), in the song table's
// stored order, and the levels that occur among them (the level panel shows those buttons).
#pragma once

#include <set>
#include <string>
#include <vector>

#include "app/select/music_channel.h"
#include "content/ordered_map.h"
#include "content/song.h"

namespace app::select {

using SongTable = Utility::OrderedMap<std::string, DB::Song>;
using UnlockedSongs = std::set<std::string>;

// Every song of `table` that `channel` shows for a player with the `unlocked` set, in stored order.
std::vector<DB::Channel> BuildBaseSongList(const SongTable& table, const UnlockedSongs& unlocked, CHANNEL channel);

struct LevelFilterResult {
    std::vector<DB::Channel> songList;
    // The single-chart levels that occur in the base list (ascending, no duplicates); level 0 ("all")
    // is always offered and not listed here.
    std::set<int> levelsShown;
    // Songs without a single-chart level list: never listed, even for all levels.
    std::vector<std::string> skipped;
};

// The entries of `base` with a single chart of `level` (0 = every entry with single charts). Double
// levels play no part. Each skipped song is written to the log once.
LevelFilterResult FilterByLevel(const std::vector<DB::Channel>& base, int level);

}  // namespace app::select
