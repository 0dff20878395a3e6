// Sprite names of the start popup's song icons: the series of a song and the channel of the ring.
#pragma once

#include <string>

#include "content/song.h"

namespace app {

// "Series1" ... "Series9" for the versions 0-8; "" for anything else.
std::string SeriesSprite(DB::Song::VERSION version);
// The ring channel's icon ("channel_icon_alltune" ...); "" for a channel outside 0-5.
std::string ChannelSprite(int channel);

}  // namespace app
