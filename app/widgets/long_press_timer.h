// LongPressTimer: a press held for `delay` seconds fires once; a release or a drag out before that
// cancels it.
#pragma once

namespace app {

class LongPressTimer {
public:
    explicit LongPressTimer(double delay = 1.0) : delay_(delay) {}
    void set_delay(double delay) { delay_ = delay; }
    void Press(double now) {
        armed_ = true;
        due_ = now + delay_;
    }
    void Cancel() { armed_ = false; }
    // True once, on the first call at or after the press time plus the delay.
    bool Update(double now) {
        if (!armed_ || now < due_) return false;
        armed_ = false;
        return true;
    }
    bool armed() const { return armed_; }

private:
    double delay_;
    double due_ = 0;
    bool armed_ = false;
};

}  // namespace app
