// Runs routines: starts them, resumes each when its wait is over, and cancels them by handle or owner.
// The host calls StepFrame once per frame (after Update), StepFixedTick after each fixed step's callbacks
// and StepEndOfFrame after drawing.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/clocks.h"
#include "engine/core/routine.h"

namespace engine {

namespace detail {
struct RoutineEntry {
    Routine routine;
    const void* owner = nullptr;
    bool cancelled = false;
};
}  // namespace detail

// A started routine, as seen from outside. Copies refer to the same routine.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<detail::RoutineEntry> e) : entry_(std::move(e)) {}
    bool IsRunning() const;
    // Stops the routine; it never resumes again. Stopping a stopped or finished routine does nothing.
    void Stop();

private:
    std::weak_ptr<detail::RoutineEntry> entry_;
};

class RoutineRunner {
public:
    explicit RoutineRunner(const Clocks& clocks) : clocks_(clocks) {}
    ~RoutineRunner();
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;

    // Runs the routine up to its first wait. `owner` is any address its routines can be cancelled by.
    RoutineHandle Start(Routine routine, const void* owner = nullptr);
    void CancelOwnedBy(const void* owner);
    void CancelAll();

    void StepFrame();
    void StepFixedTick();
    void StepEndOfFrame();

    const Clocks& clocks() const { return clocks_; }
    size_t running() const;

private:
    enum class Phase { kFrame, kFixedTick, kEndOfFrame };
    void Step(Phase phase);
    bool Ready(const detail::Wait& wait, Phase phase) const;
    void Resume(detail::RoutineEntry& entry);
    void Prune();

    const Clocks& clocks_;
    std::vector<std::shared_ptr<detail::RoutineEntry>> entries_;
    int stepping_ = 0;
};

}  // namespace engine
