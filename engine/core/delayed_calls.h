// "Do this after N seconds" (or every N seconds), cancellable. Checked once per frame: a call runs on
// the first frame at which its time has come, in the order the times fall.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/clocks.h"

namespace engine {

namespace detail {
struct DelayedEntry {
    std::function<void()> fn;
    double due = 0;
    double period = 0;  // 0: once
    bool real_time = false;
    bool cancelled = false;
    const void* owner = nullptr;
    uint64_t order = 0;
};
}  // namespace detail

class DelayedCall {
public:
    DelayedCall() = default;
    explicit DelayedCall(std::weak_ptr<detail::DelayedEntry> e) : entry_(std::move(e)) {}
    void Cancel() {
        if (auto e = entry_.lock()) e->cancelled = true;
    }
    bool IsPending() const {
        auto e = entry_.lock();
        return e && !e->cancelled;
    }

private:
    std::weak_ptr<detail::DelayedEntry> entry_;
};

class DelayedCalls {
public:
    explicit DelayedCalls(const Clocks& clocks) : clocks_(clocks) {}

    DelayedCall After(double seconds, std::function<void()> fn, const void* owner = nullptr);
    DelayedCall AfterReal(double seconds, std::function<void()> fn, const void* owner = nullptr);
    DelayedCall Every(double first, double period, std::function<void()> fn, const void* owner = nullptr);
    void CancelOwnedBy(const void* owner);
    void CancelAll();

    void Step();
    size_t pending() const;

private:
    DelayedCall Add(double delay, double period, bool real, std::function<void()> fn, const void* owner);
    const Clocks& clocks_;
    std::vector<std::shared_ptr<detail::DelayedEntry>> entries_;
    uint64_t next_order_ = 0;
};

}  // namespace engine
