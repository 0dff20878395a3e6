// A sequence lock: one writer (the audio thread) publishes plain records that readers (the main
// thread) copy out without locks, retrying the rare read that overlaps a write. Every word is an
// atomic, so a torn read is detected, never undefined.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace engine::detail {

class SeqLock {
public:
    // The record's words are stored with release and loaded with acquire, so a reader that sees any
    // new word also sees the odd count before it and retries; no fences are needed (and thread
    // sanitisers, which do not model fences, can check it).
    void BeginWrite() { seq_.store(seq_.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed); }
    void EndWrite() { seq_.store(seq_.load(std::memory_order_relaxed) + 1, std::memory_order_release); }

    // Copies whatever `read` copies out, consistently with one completed write.
    template <class Reader>
    void Read(Reader&& read) const {
        for (;;) {
            const uint32_t before = seq_.load(std::memory_order_acquire);
            if (before & 1u) continue;
            read();
            if (seq_.load(std::memory_order_relaxed) == before) return;
        }
    }

private:
    std::atomic<uint32_t> seq_{0};
};

// Storage of a trivially copyable record as atomic words, for use under a SeqLock.
template <class T>
class AtomicRecord {
    static_assert(std::is_trivially_copyable_v<T>);
    static constexpr size_t kWords = (sizeof(T) + 7) / 8;

public:
    void Store(const T& value) {
        std::array<uint64_t, kWords> words{};
        std::memcpy(words.data(), &value, sizeof(T));
        for (size_t i = 0; i < kWords; ++i) words_[i].store(words[i], std::memory_order_release);
    }
    T Load() const {
        std::array<uint64_t, kWords> words{};
        for (size_t i = 0; i < kWords; ++i) words[i] = words_[i].load(std::memory_order_acquire);
        T value{};
        std::memcpy(static_cast<void*>(&value), words.data(), sizeof(T));
        return value;
    }

private:
    std::array<std::atomic<uint64_t>, kWords> words_{};
};

}  // namespace engine::detail
