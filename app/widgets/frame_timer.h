// FrameTimer: the clock of a frame-by-frame animation. A list of `count` frames plays in `speed`
// seconds, each frame shown for speed / count; a looping list starts over after its last frame, a
// single run ends there. Times are seconds on any steady clock.
#pragma once

namespace app {

class FrameTimer {
public:
    enum class Step { kNone, kAdvanced, kFinished };

    // Shows frame 0 at `now`; false (and not running) for an empty list.
    bool Start(double now, int count, double speed, bool loop);
    void Stop() { running_ = false; }
    // Advances at most one frame per call, as a game frame does; kFinished once, after the last frame
    // of a single run.
    Step Update(double now);

    bool running() const { return running_; }
    int frame() const { return frame_; }
    double frame_time() const { return frame_time_; }

private:
    int count_ = 0;
    int frame_ = 0;
    double frame_time_ = 0;
    double next_ = 0;
    bool loop_ = false;
    bool running_ = false;
};

}  // namespace app
