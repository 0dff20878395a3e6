#include "app/start/start_popup_icons.h"

#include <array>

namespace app {

std::string SeriesSprite(DB::Song::VERSION version) {
    const int v = static_cast<int>(version);
    if (v < 0 || v > 8) return "";
    return "Series" + std::to_string(v + 1);
}

std::string ChannelSprite(int channel) {
    // The ring's own names; the popup sits below the ring's library, so it keeps them here.
    static constexpr std::array<const char*, 6> names{"channel_icon_alltune", "channel_icon_freetune",
                                                      "channel_icon_shoe",    "channel_icon_goldshoeshoe",
                                                      "channel_icon_drop",    "channel_icon_origin"};
    if (channel < 0 || channel >= static_cast<int>(names.size())) return "";
    return names[static_cast<size_t>(channel)];
}

}  // namespace app
