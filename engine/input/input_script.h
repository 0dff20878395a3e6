// A script of input at exact times, for headless runs and tests. One line each:
//
//   # comment
//   0.50 down 1 640 360     touch 1 goes down at (640, 360) screen pixels
//   0.60 move 1 700 360
//   0.70 up 1 700 360       (the point may be left out: the touch lifts where it is)
//   1.00 mouse down 1 100 200     mouse button 1/2/3 at a point; "mouse move X Y", "mouse up B X Y"
//   2.00 key down Escape    SDL key names; "key up NAME"
//   2.10 key Return         presses and releases the key (a frame apart)
//   2.50 text 12ab          commits the rest of the line as typed text ("type 12ab" is the same)
//   3.00 click Popup/Frame/OK   a tap at the object's place on screen (the path of object names
//                                from a root object); the object must exist and be shown then
//   wait-scene SelectMusic       holds the rest of the script until that scene is current
//   wait-active Popup/Ok         holds the rest of the script until that object is active
//
// Times are game seconds and must not decrease. They count from the start of the script, and after a
// wait line from the moment the wait held.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/result.h"
#include "engine/input/input_event.h"

namespace engine {

struct InputScriptLine {
    enum class Kind {
        kEvent,       // `event` as it is
        kKeyPress,    // key down `event.key`, up a frame later
        kClick,       // a tap on the object at `target`
        kWaitScene,   // until the scene named `target` is current
        kWaitActive,  // until the object at `target` is active
    };
    Kind kind = Kind::kEvent;
    int line = 0;
    double time = 0;  // from the script's start or its last wait (not for waits)
    InputEvent event;
    std::string target;
};

struct InputScript {
    std::string source;  // what error messages call it ("file.txt")
    std::vector<InputScriptLine> lines;
    // "file.txt:3: " for a line of this script.
    std::string Where(const InputScriptLine& line) const { return source + ":" + std::to_string(line.line) + ": "; }
};

// `source` names the script in error messages ("file.txt:3: ...").
Result<InputScript> ParseInputScript(std::string_view text, const std::string& source);
Result<InputScript> LoadInputScript(const std::string& path);

}  // namespace engine
