// The server's value-or-error: a result, or a message that names the file or setting at fault.
// Used for start-up and operator paths; requests answer with protocol refusals instead.
#pragma once

#include <string>
#include <utility>
#include <variant>

namespace server {

struct Unexpected {
    explicit Unexpected(std::string m) : message(std::move(m)) {}
    std::string message;
};

template <class T>
class [[nodiscard]] Expected {
public:
    Expected(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    Expected(Unexpected failure) : state_(std::in_place_index<1>, std::move(failure)) {}

    bool ok() const { return state_.index() == 0; }
    explicit operator bool() const { return ok(); }
    T& value() { return std::get<0>(state_); }
    const T& value() const { return std::get<0>(state_); }
    const std::string& error() const { return std::get<1>(state_).message; }

private:
    std::variant<T, Unexpected> state_;
};

template <>
class [[nodiscard]] Expected<void> {
public:
    Expected() = default;
    Expected(Unexpected failure) : message_(std::move(failure.message)), ok_(false) {}

    bool ok() const { return ok_; }
    explicit operator bool() const { return ok_; }
    const std::string& error() const { return message_; }

private:
    std::string message_;
    bool ok_ = true;
};

}  // namespace server
