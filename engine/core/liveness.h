// Liveness: tells a callback or a routine that outlives its call whether its owner still lives. The
// owner holds a Liveness (a member, so it ends with the owner, or earlier through End()); what it hands
// out holds a Watcher, which is cheap to copy and answers alive() without touching the owner.
//
//   engine::Liveness liveness_;
//   bundles.LoadTemplate("stage", "Popup", [this, life = liveness_.watch()](const Template* t) {
//       if (life.alive()) Show(t);
//   });
//   // or the same thing: liveness_.Guard([this](const Template* t) { Show(t); })
//
// A copy of an owner is another owner: it gets a token of its own, and assigning one owner to another
// leaves the watchers of both as they were.
#pragma once

#include <memory>
#include <utility>

namespace engine {

class Liveness {
public:
    class Watcher {
    public:
        Watcher() = default;  // watches nothing: never alive
        bool alive() const noexcept { return !token_.expired(); }

    private:
        friend class Liveness;
        explicit Watcher(std::weak_ptr<const int> token) noexcept : token_(std::move(token)) {}
        std::weak_ptr<const int> token_;
    };

    Liveness() : token_(std::make_shared<const int>(0)) {}
    Liveness(const Liveness&) : Liveness() {}
    Liveness& operator=(const Liveness&) noexcept { return *this; }
    ~Liveness() = default;

    Watcher watch() const noexcept { return Watcher(token_); }
    bool alive() const noexcept { return token_ != nullptr; }
    // The owner is going (OnDestroy, before its members are): every watcher answers false from now on.
    void End() noexcept { token_.reset(); }

    // `f` wrapped so that calling it does nothing once the owner has gone; any arguments pass through.
    template <class F>
    auto Guard(F f) const {
        return [life = watch(), f = std::move(f)](auto&&... args) {
            if (life.alive()) f(std::forward<decltype(args)>(args)...);
        };
    }

private:
    std::shared_ptr<const int> token_;
};

}  // namespace engine
