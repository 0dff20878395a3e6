// The clock of a frame-by-frame animation.
#include "app/widgets/frame_timer.h"

namespace app {

bool FrameTimer::Start(double now, int count, double speed, bool loop) {
    running_ = count > 0;
    if (!running_) return false;
    count_ = count;
    loop_ = loop;
    frame_ = 0;
    // A non-positive speed would schedule every frame at once; it shows each frame for one game frame.
    frame_time_ = speed > 0 ? speed / count : 0;
    next_ = now + frame_time_;
    return true;
}

FrameTimer::Step FrameTimer::Update(double now) {
    if (!running_ || now < next_) return Step::kNone;
    next_ += frame_time_;
    if (frame_ + 1 < count_) {
        ++frame_;
        return Step::kAdvanced;
    }
    if (loop_) {
        frame_ = 0;
        return Step::kAdvanced;
    }
    running_ = false;
    return Step::kFinished;
}

}  // namespace app
