// The count of a goods display.
#include "app/widgets/goods_count.h"

#include "engine/text/number_format.h"

namespace app {

void GoodsCount::CountTo(int value, double moveTime) {
    from_ = shown_;
    target_ = value;
    elapsed_ = 0;
    move_time_ = moveTime;
    counting_ = value != shown_;
}

int GoodsCount::Step(double dt) {
    if (!counting_) return shown_;
    elapsed_ += dt;
    const double t = move_time_ > 0 ? elapsed_ / move_time_ : 1.0;
    const double v = from_ + (static_cast<double>(target_) - from_) * t;
    shown_ = static_cast<int>(v);
    // Reaching or passing the target ends the count; a decrease passes it on the first frame.
    if (shown_ >= target_ || t >= 1.0) {
        shown_ = target_;
        counting_ = false;
    }
    return shown_;
}

std::string GoodsCount::Format(int value) { return engine::FormatNumber(value, "###,##0"); }

}  // namespace app
