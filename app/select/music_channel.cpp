// Channel membership and icon names.
#include "app/select/music_channel.h"

#include <array>

namespace app::select {

bool ChannelShows(CHANNEL channel, const DB::Song& song, bool unlocked) {
    const std::int32_t bits = song.Channel;
    switch (channel) {
    // The drop bit alone hides a song here: bits 3 (shoes and gold shoes) pass while locked, bits
    // 4 wait for the unlock.
    case CHANNEL::AllTune: return (bits & 4) == 0 || unlocked;
    // Paid songs join the free ones once unlocked, so this list grows with the player's unlocks.
    case CHANNEL::FreeTune: return bits == 0 || unlocked;
    case CHANNEL::Shoes: return (bits & 1) != 0;
    case CHANNEL::GoldShoes: return (bits & 2) != 0;
    case CHANNEL::Drop: return (bits & 4) != 0 && unlocked;
    case CHANNEL::KVOriginal: return (bits & 8) != 0;
    default: return false;
    }
}

std::string GetChannelIconString(CHANNEL channel) {
    static constexpr std::array<const char*, kChannelCount> names{"channel_icon_alltune", "channel_icon_freetune",
        "channel_icon_shoe", "channel_icon_goldshoeshoe", "channel_icon_drop", "channel_icon_origin"};
    const auto value = static_cast<std::int32_t>(channel);
    // The enum can carry any int32 value, so the range is checked before it becomes an array
    // index.
    if (value < 0 || value >= kChannelCount) return {};
    return names[static_cast<std::size_t>(value)];
}

std::string GetLevelIconString(int level) {
    if (level < 1 || level > kMaxLevel) return "channel_level_All";
    std::string name = "channel_level_";
    // Names have two digits: 7 gives "channel_level_07", 12 gives "channel_level_12".
    if (level < 10) name += '0';
    name += std::to_string(level);
    return name;
}

}  // namespace app::select
