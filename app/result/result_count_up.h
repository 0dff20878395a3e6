// ResultCountUp: the thirteen counters of the result panel (six judgement counts, combo, accuracy, score,
// the two best scores and their accuracies). Each waits its delay, then rises linearly over its duration
// and stops at the exact target; a counter whose target is 0 stops on the first frame after its delay.
// Skip() ends every running counter at once (a tap on the screen).
#pragma once

#include <array>
#include <bitset>
#include <string>

#include "online/protocol/answer_records.h"
#include "online/protocol/request_records.h"

namespace app {

class ResultCountUp {
public:
    static constexpr int kCount = 13;
    enum Index : int {
        Perfect1 = 0, Perfect2, Great, Good, Bad, Miss, Combo, Accuracy, Score,
        MyBestScore, MyBestAccuracy, WorldBestScore, WorldBestAccuracy,
    };
    struct Timing {
        float delay = 0.5f;
        float duration = 0.5f;
    };
    using Timings = std::array<Timing, kCount>;
    using Targets = std::array<double, kCount>;

    static Timings DefaultTimings();
    static Targets TargetsOf(const Data::SendResult& sent, const Data::ReceiveResult& answer);
    static bool IsAccuracy(int index) { return index == Accuracy || index == MyBestAccuracy || index == WorldBestAccuracy; }
    // "###,##0" for counts and scores, "###,##0.00" and "%" for accuracies.
    static std::string CountText(double value);
    static std::string AccuracyText(double value);

    explicit ResultCountUp(Timings timings = DefaultTimings()) : timings_(timings) {}

    // Starts every counter from 0 towards its target.
    void SetAction(const Targets& targets);
    // One frame of `delta` seconds; true on the frame the last running counter stops.
    bool Tick(double delta);
    // Every running counter jumps to its target; true when one was running (the count-up ends now).
    bool Skip();

    bool IsRunning() const { return isUpdate_.any(); }
    bool IsRunning(int index) const { return isUpdate_.test(static_cast<std::size_t>(index)); }
    bool Started() const { return started_; }
    double Value(int index) const { return values_[static_cast<std::size_t>(index)]; }
    // The label text of a counter as it stands.
    std::string Text(int index) const;
    const Timings& timings() const { return timings_; }

private:
    Timings timings_;
    Targets targets_{};
    Targets values_{};
    std::array<double, kCount> speed_{};
    std::array<double, kCount> timer_{};
    std::bitset<kCount> isUpdate_;
    bool started_ = false;
};

}  // namespace app
