// Building the channel's song list and filtering it by level.
#include "app/select/song_list.h"

#include <algorithm>

#include "engine/core/log.h"

namespace app::select {

std::vector<DB::Channel> BuildBaseSongList(const SongTable& table, const UnlockedSongs& unlocked, CHANNEL channel) {
    std::vector<DB::Channel> list;
    for (const auto& [index, song] : table) {
        if (ChannelShows(channel, song, unlocked.count(index) != 0)) list.emplace_back(song);
    }
    return list;
}

LevelFilterResult FilterByLevel(const std::vector<DB::Channel>& base, int level) {
    LevelFilterResult result;
    for (const DB::Channel& entry : base) {
        const std::vector<std::int32_t>* single = entry.Levels ? entry.Levels->Find(DB::Song::STEP::Single) : nullptr;
        if (!single) {
            // The song names itself after the fixed text so that the table row can be found.
            engine::LogWarning("!!! baseSongList : !Levels.ContainsKey(DB.Song.STEP.Single) " + entry.SongName);
            result.skipped.push_back(entry.SongName);
            continue;
        }
        for (std::int32_t l : *single) {
            if (l >= 1 && l <= kMaxLevel) result.levelsShown.insert(l);
        }
        if (level == 0 || std::find(single->begin(), single->end(), level) != single->end()) {
            result.songList.push_back(entry);
        }
    }
    return result;
}

}  // namespace app::select
