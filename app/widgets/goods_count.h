// GoodsCount: the shown amount of a goods display counting to a new amount. Each frame the shown
// value is the straight line from the old to the new value at elapsed / moveTime, truncated; the count
// ends when the shown value reaches or passes the new one, so a decrease shows the new value at once.
#pragma once

#include <string>

namespace app {

class GoodsCount {
public:
    void Reset(int value) {
        shown_ = target_ = from_ = value;
        counting_ = false;
    }
    void CountTo(int value, double moveTime);
    // One frame of `dt` seconds; returns the shown value.
    int Step(double dt);

    int shown() const { return shown_; }
    int target() const { return target_; }
    bool counting() const { return counting_; }

    // "###,##0": 1234567 -> "1,234,567".
    static std::string Format(int value);

private:
    int from_ = 0, target_ = 0, shown_ = 0;
    double elapsed_ = 0, move_time_ = 0.5;
    bool counting_ = false;
};

}  // namespace app
