// Effect sounds of the widgets through the sound manager; without one (a test, a tool) an error line
// is logged and nothing plays.
#pragma once

#include "engine/audio/audio_clip.h"

namespace app {

// The clip, or the sound manager's own click sound when there is no clip. False when there is no
// sound manager.
bool PlayWidgetSound(const engine::SharedClip& clip);

}  // namespace app
