// The result panel's count-up.
#include "app/result/result_count_up.h"

#include <cmath>
#include <limits>

#include "engine/text/number_format.h"

namespace app {

ResultCountUp::Timings ResultCountUp::DefaultTimings() {
    Timings t;
    // Only the three scores get a duration here; the other counters keep the defaults of their
    // timing entries.
    for (int i : {Score, MyBestScore, WorldBestScore}) t[static_cast<std::size_t>(i)].duration = 0.6f;
    return t;
}

// Targets are matched to counters by position alone, so this order must follow the index enum.
ResultCountUp::Targets ResultCountUp::TargetsOf(const Data::SendResult& s, const Data::ReceiveResult& a) {
    return {double(s.nPerfect1), double(s.nPerfect2),    double(s.nGreat),          double(s.nGood),
            double(s.nBad),      double(s.nMiss),        double(s.nMaxCombo),       double(a.Accuracy),
            double(a.Score),     double(a.MyBestScore),  double(a.MyBestAccuracy),  double(a.WorldBestScore),
            double(a.WorldBestAccuracy)};
}

std::string ResultCountUp::CountText(double value) {
    return engine::FormatNumber(static_cast<long long>(value), "###,##0");
}

std::string ResultCountUp::AccuracyText(double value) {
    // The accuracies come from the answer as floats: shown at float precision (99.12 stays "99.12").
    return engine::FormatNumber(static_cast<float>(value), "###,##0.00") + "%";
}

std::string ResultCountUp::Text(int index) const {
    const double v = Value(index);
    return IsAccuracy(index) ? AccuracyText(v) : CountText(v);
}

// Starts every counter again from 0, even in the middle of a run.
void ResultCountUp::SetAction(const Targets& targets) {
    targets_ = targets;
    values_ = {};
    for (std::size_t i = 0; i < kCount; ++i) {
        const double duration = timings_[i].duration;
        // A counter without a duration reaches its target as soon as its delay is over.
        speed_[i] = duration > 0 ? 1.0 / duration : std::numeric_limits<double>::infinity();
        timer_[i] = 0;
    }
    isUpdate_.set();
    started_ = true;
}

// Returns true only in the call that finishes the last counter, and false before that and when
// idle.
bool ResultCountUp::Tick(double delta) {
    if (!isUpdate_.any()) return false;
    for (std::size_t i = 0; i < kCount; ++i) {
        if (!isUpdate_.test(i)) continue;
        timer_[i] += delta;
        // At exactly the delay the counter still waits, so the time multiplied below is above 0
        // and an infinite speed cannot give NaN.
        if (timer_[i] <= timings_[i].delay) continue;
        // With no delay and a duration of 0.6, a target of 1000 stands at 500 after 0.3 seconds.
        // Truncation keeps running values whole, so decimals appear only with the target itself.
        const double progress = (timer_[i] - timings_[i].delay) * speed_[i];
        // Not clamped: the counter stops by the comparison with its target below.
        const double value = std::isinf(progress) ? targets_[i] : std::trunc(targets_[i] * progress);
        // A target of 0 fails this test at once and is finished in its first counted tick.
        if (value < targets_[i]) {
            values_[i] = value;
        } else {
            values_[i] = targets_[i];
            isUpdate_.reset(i);
        }
    }
    return !isUpdate_.any();
}

// True only if something was still running. Tick does not report the end afterwards, so the caller
// has to take it from this result.
bool ResultCountUp::Skip() {
    if (!isUpdate_.any()) return false;
    for (std::size_t i = 0; i < kCount; ++i)
        if (isUpdate_.test(i)) values_[i] = targets_[i];
    isUpdate_.reset();
    return true;
}

}  // namespace app
