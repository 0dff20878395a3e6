// The wait primitives and the promise's parts that need the runner.
#include "engine/core/routine.h"

#include <exception>
#include <string>

#include "engine/core/log.h"
#include "engine/core/routine_runner.h"

namespace engine {
namespace detail {

// Turns each co_await on a wait function into a condition the runner can test. The wait functions
// fill a Wait and return it in an awaiter; on suspension Suspend stamps it from the runner's
// clocks and stores it in the promise. Routines that await one another form a chain through child,
// and Leaf finds the innermost, whose wait governs them all. The promise's runner must be set
// before the first wait, or the Wait is stored unstamped.
Routine RoutinePromise::get_return_object() {
    return Routine(std::coroutine_handle<RoutinePromise>::from_promise(*this));
}

void RoutinePromise::unhandled_exception() {
    try {
        // Rethrows the exception in flight so its type can be matched. Once this method returns,
        // the coroutine goes to its final suspension, so an awaiting parent resumes as after a
        // normal end.
        throw;
    } catch (const std::exception& e) {
        LogError(std::string("routine ended by an exception: ") + e.what());
    } catch (...) {
        LogError("routine ended by an unknown exception");
    }
}

std::coroutine_handle<RoutinePromise> Leaf(std::coroutine_handle<RoutinePromise> root) {
    auto h = root;
    while (h && h.promise().child) h = h.promise().child;
    return h;
}

void Suspend(std::coroutine_handle<RoutinePromise> h, Wait wait) {
    auto& p = h.promise();
    if (p.runner) {
        const Clocks& c = p.runner->clocks();
        switch (wait.kind) {
            case Wait::Kind::kNextFrame:
            // The runner wants a later frame for kNextFrame but accepts this same one for
            // kEndOfFrame: suspended in frame 10, they resume in frame 11 and at the end of frame
            // 10.
            case Wait::Kind::kEndOfFrame: wait.after = c.frame; break;
            case Wait::Kind::kNextFixedTick: wait.after = c.fixed_step; break;
            // Until here `until` is a duration; adding the clock makes it a deadline. Waiting 0.5
            // s at game time 12.0 stores 12.5, counted from the co_await, not from the WaitSeconds
            // call.
            case Wait::Kind::kGameTime: wait.until += c.time; break;
            case Wait::Kind::kRealTime: wait.until += c.real_time; break;
            default: break;
        }
    }
    p.wait = std::move(wait);
}

}  // namespace detail

detail::WaitAwaiter WaitSeconds(double seconds) {
    detail::Wait w = detail::Wait::Of(detail::Wait::Kind::kGameTime);
    w.until = seconds;
    return {std::move(w)};
}

detail::WaitAwaiter WaitRealSeconds(double seconds) {
    detail::Wait w = detail::Wait::Of(detail::Wait::Kind::kRealTime);
    w.until = seconds;
    return {std::move(w)};
}

detail::WaitAwaiter WaitUntil(std::function<bool()> predicate) {
    detail::Wait w = detail::Wait::Of(detail::Wait::Kind::kPredicate);
    w.predicate = std::move(predicate);
    return {std::move(w)};
}

detail::WaitAwaiter WaitFor(std::shared_ptr<AsyncOperation> operation, std::function<void(float)> progress) {
    detail::Wait w = detail::Wait::Of(detail::Wait::Kind::kOperation);
    // The raw pointer must be read before the move below empties `operation`.
    w.operation = operation.get();
    w.keep_operation = std::move(operation);
    w.progress = std::move(progress);
    return {std::move(w)};
}

detail::WaitAwaiter WaitFor(AsyncOperation& operation, std::function<void(float)> progress) {
    detail::Wait w = detail::Wait::Of(detail::Wait::Kind::kOperation);
    w.operation = &operation;
    w.progress = std::move(progress);
    return {std::move(w)};
}

}  // namespace engine
