// Errors as values: an operation that can fail returns Result<T> (a value or an Error) or Status.
// Nothing throws across a module boundary; an Error's message names the file and the place, and its code
// (0 unless a module gives its own kinds, as the server's store does) lets a caller tell failures apart.
#pragma once

#include <string>
#include <utility>
#include <variant>

namespace base {

// The message comes first so that Error{"what went wrong"} is the common, generic case.
struct Error {
    std::string message;
    int code = 0;
};

template <class T>
class [[nodiscard]] Result {
public:
    Result(T value) : v_(std::in_place_index<0>, std::move(value)) {}  // NOLINT: implicit by design, like std::expected
    Result(Error error) : v_(std::in_place_index<1>, std::move(error)) {}  // NOLINT: implicit by design

    bool ok() const { return v_.index() == 0; }
    explicit operator bool() const { return ok(); }
    T& value() { return std::get<0>(v_); }
    const T& value() const { return std::get<0>(v_); }
    T& operator*() { return value(); }
    const T& operator*() const { return value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    // A result that holds a value has no error: it reads as an empty generic one, so a log line that
    // prints error().message without asking ok() first prints nothing instead of failing.
    const Error& error() const {
        static const Error kNone;
        return ok() ? kNone : std::get<1>(v_);
    }

private:
    std::variant<T, Error> v_;
};

class [[nodiscard]] Status {
public:
    Status() = default;
    Status(Error error) : error_(std::move(error)), ok_(false) {}  // NOLINT: implicit by design
    static Status Ok() { return {}; }

    bool ok() const { return ok_; }
    explicit operator bool() const { return ok_; }
    const Error& error() const { return error_; }

private:
    Error error_;
    bool ok_ = true;
};

}  // namespace base
