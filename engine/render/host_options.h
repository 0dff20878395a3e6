// The engine's command-line options:
//   --headless            SDL's offscreen video driver (rendering still happens, for screenshots)
//   --virtual-time        one frame of exactly 1/fps per loop iteration, whatever the wall clock
//   --null-renderer       draw nothing at all (no window); for runs that need no pixels
//   --screenshot T:FILE   write the frame at game time T (seconds) as PNG; may repeat
//   --input-script FILE   feed the touches and keys of a script at their times
//   --quit-after T        stop at game time T
//   --fps N  --fixed-hz N  --window WxH
//   --orientation O       landscape (default) or portrait (the window opens tall), or one of the
//                         variants landscape_left|landscape_right|portrait_upside_down
//   --frame-timing        log, once a second, frames, fixed steps and how long they took
//   --frame-times FILE    write one line per frame: game time, the loop thread's CPU time (ms) of the
//                         update (events, fixed steps, Update, end of frame) and of the draw, fixed
//                         steps, active scene
// Headless runs with screenshots stop after the last one unless --quit-after says otherwise, and draw
// only the frames they keep (unless --frame-timing or --frame-times measure them).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/result.h"
#include "engine/render/orientation_control.h"

namespace engine {

struct HostOptions {
    bool headless = false;
    bool virtual_time = false;
    bool null_renderer = false;
    int width = 1280, height = 720;
    int fps = 60;
    int fixed_hz = 1000;
    std::vector<std::pair<double, std::string>> screenshots;
    std::string input_script;
    double quit_after = -1;
    std::string title = "rhythm";
    // The window is width x height turned to this orientation (a wide size opens tall for portrait).
    Orientation orientation = Orientation::kLandscapeLeft;
    bool frame_timing = false;
    std::string frame_times;
    // Only the frames kept (a screenshot, CaptureFrame) are drawn: for tests that step a real renderer
    // through minutes of play for a few pictures, and headless runs that measure no frames.
    bool draw_kept_frames_only = false;

    // Unknown arguments are left in `rest` for the program; a malformed engine option is an error.
    static Result<HostOptions> Parse(int argc, const char* const* argv, std::vector<std::string>* rest = nullptr);
};

}  // namespace engine
