// The per-frame CPU record the host writes with --frame-times FILE, read back and summarised: the
// frames of one scene (the stage), their update, draw and total CPU time, and percentiles of each.
#pragma once

#include <string>
#include <vector>

#include "engine/core/result.h"

namespace bench {

struct FrameTime {
    double time = 0;      // game time of the frame (s)
    double update = 0;    // ms of the loop thread's CPU: events, fixed steps, Update, end of frame
    double draw = 0;      // ms: render pass and present
    int steps = 0;        // fixed steps run before the frame
    std::string scene;    // the active scene
};

struct Spread {
    double p50 = 0, p95 = 0, p99 = 0, max = 0, mean = 0;
};

class FrameTimes {
public:
    static engine::Result<FrameTimes> Load(const std::string& file);
    // The frames whose active scene is `scene`.
    FrameTimes OfScene(const std::string& scene) const;
    // Without the first `n` frames (the first frame of a scene is the one that builds it).
    FrameTimes Skip(size_t n) const;
    // The scene with the most frames (a stage run spends nearly all of them on the stage).
    std::string BusiestScene() const;

    const std::vector<FrameTime>& frames() const { return frames_; }
    Spread Update() const;
    Spread Draw() const;
    Spread Total() const;

private:
    static Spread Of(std::vector<double> values);
    std::vector<FrameTime> frames_;
};

}  // namespace bench
