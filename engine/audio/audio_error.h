// Errors of the audio layer as values: a message that names the file or the request that failed.
// Nothing in engine/audio throws or aborts on bad input; callers get one of these instead.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace engine {

struct AudioError {
    std::string message;
};

// Empty on success, else the error.
class AudioStatus {
public:
    AudioStatus() = default;
    AudioStatus(AudioError error) : error_(std::move(error)) {}  // NOLINT: implicit on purpose
    static AudioStatus Ok() { return {}; }

    bool ok() const { return !error_.has_value(); }
    explicit operator bool() const { return ok(); }
    const std::string& message() const {
        static const std::string kNone;
        return error_ ? error_->message : kNone;
    }

private:
    std::optional<AudioError> error_;
};

// A value or the error that prevented it.
template <class T>
class AudioResult {
public:
    AudioResult(T value) : v_(std::move(value)) {}        // NOLINT: implicit on purpose
    AudioResult(AudioError error) : v_(std::move(error)) {}  // NOLINT: implicit on purpose

    bool ok() const { return v_.index() == 0; }
    explicit operator bool() const { return ok(); }
    T& value() { return std::get<0>(v_); }
    const T& value() const { return std::get<0>(v_); }
    T& operator*() { return value(); }
    const T& operator*() const { return value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    const std::string& message() const {
        static const std::string kNone;
        return ok() ? kNone : std::get<1>(v_).message;
    }

private:
    std::variant<T, AudioError> v_;
};

}  // namespace engine
