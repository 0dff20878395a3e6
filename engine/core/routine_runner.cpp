// Stepping and cancelling routines. Entries are shared so that a routine may stop itself or start
// others while it runs; a stopped entry is destroyed once nothing is executing inside it.
#include "engine/core/routine_runner.h"

#include <algorithm>

namespace engine {
namespace {
// Times are sums of frame deltas; rounding must not make a wait a frame late.
constexpr double kTimeEpsilon = 1e-9;
}  // namespace

bool RoutineHandle::IsRunning() const {
    auto e = entry_.lock();
    return e && !e->cancelled && !e->routine.IsDone();
}

void RoutineHandle::Stop() {
    if (auto e = entry_.lock()) e->cancelled = true;
}

RoutineRunner::~RoutineRunner() { CancelAll(); }

RoutineHandle RoutineRunner::Start(Routine routine, const void* owner) {
    if (!routine.valid()) return {};
    auto entry = std::make_shared<detail::RoutineEntry>();
    entry->routine = std::move(routine);
    entry->owner = owner;
    entry->routine.handle().promise().runner = this;
    entries_.push_back(entry);
    ++stepping_;
    Resume(*entry);
    --stepping_;
    Prune();
    return RoutineHandle(entry);
}

void RoutineRunner::CancelOwnedBy(const void* owner) {
    for (auto& e : entries_)
        if (e->owner == owner) e->cancelled = true;
    Prune();
}

void RoutineRunner::CancelAll() {
    for (auto& e : entries_) e->cancelled = true;
    Prune();
}

size_t RoutineRunner::running() const {
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [](const auto& e) {
        return !e->cancelled && !e->routine.IsDone();
    }));
}

void RoutineRunner::StepFrame() { Step(Phase::kFrame); }
void RoutineRunner::StepFixedTick() { Step(Phase::kFixedTick); }
void RoutineRunner::StepEndOfFrame() { Step(Phase::kEndOfFrame); }

bool RoutineRunner::Ready(const detail::Wait& w, Phase phase) const {
    using K = detail::Wait::Kind;
    switch (w.kind) {
        case K::kNone: return false;
        case K::kNextFixedTick: return phase == Phase::kFixedTick && clocks_.fixed_step > w.after;
        case K::kEndOfFrame: return phase == Phase::kEndOfFrame && clocks_.frame >= w.after;
        default: break;
    }
    if (phase != Phase::kFrame) return false;
    switch (w.kind) {
        case K::kNextFrame: return clocks_.frame > w.after;
        case K::kGameTime: return clocks_.time + kTimeEpsilon >= w.until;
        case K::kRealTime: return clocks_.real_time + kTimeEpsilon >= w.until;
        case K::kPredicate: return !w.predicate || w.predicate();
        case K::kOperation:
            if (!w.operation || w.operation->IsDone()) return true;
            if (w.progress) w.progress(w.operation->Progress());
            return false;
        default: return false;
    }
}

void RoutineRunner::Resume(detail::RoutineEntry& entry) {
    auto leaf = detail::Leaf(entry.routine.handle());
    if (!leaf || leaf.promise().done) return;
    leaf.promise().wait = {};
    leaf.resume();
}

void RoutineRunner::Step(Phase phase) {
    ++stepping_;
    // Routines started during this step are not stepped again until the next one.
    const size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
        auto entry = entries_[i];
        if (entry->cancelled || entry->routine.IsDone()) continue;
        auto leaf = detail::Leaf(entry->routine.handle());
        if (!leaf || !Ready(leaf.promise().wait, phase)) continue;
        Resume(*entry);
    }
    --stepping_;
    Prune();
}

void RoutineRunner::Prune() {
    if (stepping_ > 0) return;
    // Destroying a routine can run destructors that stop other routines; loop until stable.
    for (;;) {
        auto it = std::find_if(entries_.begin(), entries_.end(),
                               [](const auto& e) { return e->cancelled || e->routine.IsDone(); });
        if (it == entries_.end()) return;
        auto dead = *it;
        entries_.erase(it);
        ++stepping_;
        dead->routine.Reset();
        --stepping_;
    }
}

}  // namespace engine
