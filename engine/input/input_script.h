// A script of input at exact times, for headless runs and tests. One event per line:
//
//   # comment
//   0.50 down 1 640 360     touch 1 goes down at (640, 360) screen pixels
//   0.60 move 1 700 360
//   0.70 up 1 700 360       (the point may be left out: the touch lifts where it is)
//   1.00 mouse down 1 100 200     mouse button 1/2/3 at a point; "mouse move X Y", "mouse up B X Y"
//   2.00 key down Escape    SDL key names; "key up NAME"
//   2.50 text 12ab          commits the rest of the line as typed text
//
// Times are game seconds and must not decrease.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/result.h"
#include "engine/input/input_event.h"

namespace engine {

// `source` names the script in error messages ("file.txt:3: ...").
Result<std::vector<InputEvent>> ParseInputScript(std::string_view text, const std::string& source);
Result<std::vector<InputEvent>> LoadInputScript(const std::string& path);

}  // namespace engine
