// A list of callbacks raised together (a button's click, a tween's finish, the loop's per-step hooks).
// Connecting returns a Connection that can disconnect; a ScopedConnection disconnects when it dies.
// Callbacks may connect or disconnect others while the signal is being raised.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

namespace detail {
struct SignalStateBase {
    virtual ~SignalStateBase() = default;
    virtual void Disconnect(uint64_t id) = 0;
};
}  // namespace detail

class Connection {
public:
    Connection() = default;
    Connection(std::weak_ptr<detail::SignalStateBase> state, uint64_t id) : state_(std::move(state)), id_(id) {}
    void Disconnect() {
        if (auto s = state_.lock()) s->Disconnect(id_);
        state_.reset();
    }
    bool connected() const { return !state_.expired(); }

private:
    std::weak_ptr<detail::SignalStateBase> state_;
    uint64_t id_ = 0;
};

class ScopedConnection {
public:
    ScopedConnection() = default;
    ScopedConnection(Connection c) : c_(std::move(c)) {}  // NOLINT: implicit so Connect() can be assigned
    ScopedConnection(ScopedConnection&& o) noexcept : c_(std::exchange(o.c_, {})) {}
    ScopedConnection& operator=(ScopedConnection&& o) noexcept {
        if (this != &o) {
            c_.Disconnect();
            c_ = std::exchange(o.c_, {});
        }
        return *this;
    }
    ~ScopedConnection() { c_.Disconnect(); }

private:
    Connection c_;
};

template <class... Args>
class Signal {
public:
    Signal() : state_(std::make_shared<State>()) {}
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    Connection Connect(std::function<void(Args...)> fn) {
        const uint64_t id = ++state_->next_id;
        state_->slots.push_back({id, std::move(fn)});
        return Connection(state_, id);
    }

    void Emit(Args... args) {
        auto keep = state_;  // a callback may destroy the owner of this signal
        ++keep->emitting;
        const size_t n = keep->slots.size();
        for (size_t i = 0; i < n && i < keep->slots.size(); ++i) {
            if (keep->slots[i].fn) {
                auto fn = keep->slots[i].fn;
                fn(args...);
            }
        }
        if (--keep->emitting == 0) keep->Compact();
    }

    bool empty() const {
        for (const auto& s : state_->slots)
            if (s.fn) return false;
        return true;
    }
    void Clear() {
        for (auto& s : state_->slots) s.fn = nullptr;
        if (state_->emitting == 0) state_->Compact();
    }

private:
    struct Slot {
        uint64_t id;
        std::function<void(Args...)> fn;
    };
    struct State final : detail::SignalStateBase {
        std::vector<Slot> slots;
        uint64_t next_id = 0;
        int emitting = 0;
        void Disconnect(uint64_t id) override {
            for (auto& s : slots)
                if (s.id == id) s.fn = nullptr;
            if (emitting == 0) Compact();
        }
        void Compact() {
            std::erase_if(slots, [](const Slot& s) { return !s.fn; });
        }
    };
    std::shared_ptr<State> state_;
};

}  // namespace engine
