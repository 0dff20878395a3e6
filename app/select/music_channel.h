// The ring's channels (which kind of songs it shows) and the icon names of channels and levels.
#pragma once

#include <cstdint>
#include <string>

#include "content/song.h"

namespace app::select {

enum class CHANNEL : std::int32_t { AllTune = 0, FreeTune = 1, Shoes = 2, GoldShoes = 3, Drop = 4, KVOriginal = 5, Max = 6 };

inline constexpr int kChannelCount = static_cast<int>(CHANNEL::Max);
inline constexpr int kMaxLevel = 30;

// Whether `channel` lists `song` for a player who has (`unlocked`) or has not unlocked it. A song's
// channel bits: 1 shoes, 2 gold shoes, 4 drop, 8 original; 0 is a free song. Drop songs are shown
// only once unlocked; any other channel value (Max, out of range) shows nothing.
bool ChannelShows(CHANNEL channel, const DB::Song& song, bool unlocked);

// "channel_icon_…" by channel; the empty name for any other value.
std::string GetChannelIconString(CHANNEL channel);
// "channel_level_01" … "channel_level_30"; "channel_level_All" for 0 and anything out of range.
std::string GetLevelIconString(int level);

}  // namespace app::select
