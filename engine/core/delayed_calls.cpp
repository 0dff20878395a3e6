// Scheduling of delayed and repeating calls.
#include "engine/core/delayed_calls.h"

#include <algorithm>

namespace engine {
namespace {
// Times are sums of frame deltas; rounding must not make a call a frame late.
constexpr double kTimeEpsilon = 1e-9;
}  // namespace

DelayedCall DelayedCalls::Add(double delay, double period, bool real, std::function<void()> fn,
                              const void* owner) {
    auto e = std::make_shared<detail::DelayedEntry>();
    e->fn = std::move(fn);
    e->due = (real ? clocks_.real_time : clocks_.time) + delay;
    e->period = period;
    e->real_time = real;
    e->owner = owner;
    e->order = next_order_++;
    entries_.push_back(e);
    return DelayedCall(e);
}

DelayedCall DelayedCalls::After(double s, std::function<void()> fn, const void* owner) {
    return Add(s, 0, false, std::move(fn), owner);
}
DelayedCall DelayedCalls::AfterReal(double s, std::function<void()> fn, const void* owner) {
    return Add(s, 0, true, std::move(fn), owner);
}
DelayedCall DelayedCalls::Every(double first, double period, std::function<void()> fn, const void* owner) {
    return Add(first, period > 0 ? period : 1e-9, false, std::move(fn), owner);
}

void DelayedCalls::CancelOwnedBy(const void* owner) {
    for (auto& e : entries_)
        if (e->owner == owner) e->cancelled = true;
}

void DelayedCalls::CancelAll() {
    for (auto& e : entries_) e->cancelled = true;
}

size_t DelayedCalls::pending() const {
    return static_cast<size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->cancelled; }));
}

void DelayedCalls::Step() {
    std::vector<std::shared_ptr<detail::DelayedEntry>> due;
    for (auto& e : entries_) {
        if (e->cancelled) continue;
        if ((e->real_time ? clocks_.real_time : clocks_.time) + kTimeEpsilon >= e->due) due.push_back(e);
    }
    std::sort(due.begin(), due.end(), [](const auto& a, const auto& b) {
        return a->due != b->due ? a->due < b->due : a->order < b->order;
    });
    for (auto& e : due) {
        if (e->cancelled) continue;  // an earlier call may cancel a later one
        if (e->period > 0) {
            // One call per frame at most; a repeating call that fell behind does not burst.
            const double now = e->real_time ? clocks_.real_time : clocks_.time;
            while (e->due <= now + kTimeEpsilon) e->due += e->period;
        } else {
            e->cancelled = true;
        }
        auto fn = e->fn;
        fn();
    }
    std::erase_if(entries_, [](const auto& e) { return e->cancelled; });
}

}  // namespace engine
