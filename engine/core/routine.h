// Resumable routines: C++20 coroutines that wait on the frame loop.
//
//   engine::Routine Popup::Show() {
//       co_await engine::WaitSeconds(0.5);          // game time, resumes on the first frame at or after it
//       co_await FadeIn();                          // another routine, run to its end
//       co_await engine::WaitFor(load, [&](float p) { bar_->set_fill(p); });
//   }
//
// A routine does nothing until a RoutineRunner starts it (usually through GameObject::StartRoutine,
// which makes the object its owner, so the routine is destroyed with the object). Starting runs it
// up to its first wait. Awaiting another routine starts that one at once and resumes the caller in the
// same step when it ends. Destroying a routine (Stop, owner destroyed) destroys the routines it awaits.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/async_operation.h"

namespace engine {

class RoutineRunner;
class Routine;

namespace detail {

// What a suspended routine waits for; the runner tests it.
struct Wait {
    enum class Kind { kNone, kNextFrame, kNextFixedTick, kEndOfFrame, kGameTime, kRealTime, kPredicate, kOperation };
    Kind kind = Kind::kNone;
    int64_t after = 0;   // the frame or fixed-step count at suspension
    double until = 0;    // game or real seconds
    std::function<bool()> predicate;
    AsyncOperation* operation = nullptr;
    std::shared_ptr<AsyncOperation> keep_operation;
    std::function<void(float)> progress;

    static Wait Of(Kind k) {
        Wait w;
        w.kind = k;
        return w;
    }
};

struct RoutinePromise {
    RoutineRunner* runner = nullptr;
    Wait wait;
    std::coroutine_handle<RoutinePromise> child;   // the routine this one awaits, if any
    std::coroutine_handle<RoutinePromise> parent;  // the routine awaiting this one, if any
    bool done = false;

    Routine get_return_object();
    std::suspend_always initial_suspend() noexcept { return {}; }
    auto final_suspend() noexcept {
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<RoutinePromise> h) noexcept {
                auto& p = h.promise();
                p.done = true;
                if (p.parent) {
                    p.parent.promise().child = {};
                    return p.parent;
                }
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        return FinalAwaiter{};
    }
    void return_void() {}
    // A routine that throws is logged and ends; the exception goes no further.
    void unhandled_exception();
};

// The innermost routine of a chain: the one whose wait decides when the chain resumes.
std::coroutine_handle<RoutinePromise> Leaf(std::coroutine_handle<RoutinePromise> root);
// Records `wait` on the awaiting routine, stamped with the runner's current frame/step/time.
void Suspend(std::coroutine_handle<RoutinePromise> h, Wait wait);

// The awaiter of every wait primitive.
struct WaitAwaiter {
    Wait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<RoutinePromise> h) { Suspend(h, std::move(wait)); }
    void await_resume() const noexcept {}
};

}  // namespace detail

class [[nodiscard]] Routine {
public:
    using promise_type = detail::RoutinePromise;
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool valid() const { return static_cast<bool>(h_); }
    bool IsDone() const { return !h_ || h_.promise().done; }
    Handle handle() const { return h_; }
    void Reset() {
        if (h_) h_.destroy();
        h_ = {};
    }

    // `co_await SomeRoutine()` runs it to its end inside the caller.
    auto operator co_await() && {
        struct ChildAwaiter {
            Routine child;
            bool await_ready() const noexcept { return !child.h_ || child.h_.promise().done; }
            std::coroutine_handle<> await_suspend(Handle parent) {
                auto& c = child.h_.promise();
                c.runner = parent.promise().runner;
                c.parent = parent;
                parent.promise().child = child.h_;
                parent.promise().wait = {};
                return child.h_;
            }
            void await_resume() const noexcept {}
        };
        return ChildAwaiter{std::move(*this)};
    }

private:
    Handle h_;
};

// Resume at the next frame's routine step.
inline detail::WaitAwaiter NextFrame() { return {detail::Wait::Of(detail::Wait::Kind::kNextFrame)}; }
// Resume right after the next fixed step's callbacks have run (a later frame's, if this one has none left).
inline detail::WaitAwaiter NextFixedTick() { return {detail::Wait::Of(detail::Wait::Kind::kNextFixedTick)}; }
// Resume after this frame has been drawn.
inline detail::WaitAwaiter EndOfFrame() { return {detail::Wait::Of(detail::Wait::Kind::kEndOfFrame)}; }
// Resume on the first frame at which this many game seconds have passed.
detail::WaitAwaiter WaitSeconds(double seconds);
// The same in real seconds, which run on while the game is paused.
detail::WaitAwaiter WaitRealSeconds(double seconds);
// Resume on the first frame (this one's step included) at which `predicate` holds.
detail::WaitAwaiter WaitUntil(std::function<bool()> predicate);
// Resume on the first frame at which the operation is done; `progress` hears Progress() on every
// frame before that. The first form keeps the operation alive; the second needs the caller to.
detail::WaitAwaiter WaitFor(std::shared_ptr<AsyncOperation> operation, std::function<void(float)> progress = {});
detail::WaitAwaiter WaitFor(AsyncOperation& operation, std::function<void(float)> progress = {});

}  // namespace engine
