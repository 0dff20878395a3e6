// The sprite name of the start popup's series icon (the channel icon is the ring's: StartPopupHost).
#pragma once

#include <string>

#include "content/song.h"

namespace app {

// "Series1" ... "Series9" for the versions 0-8; "" for anything else.
std::string SeriesSprite(DB::Song::VERSION version);

}  // namespace app
