// Composite texts with .NET-style placeholders, as the string tables hold them: "{0} / {1}",
// "RemainTime {0}:{1:00}:{2:00}", "{0,-8}".
#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// One argument of a composite text: a text, an integer or a fraction (float and double round
// differently, see FormatNumber). A char is a one-character text, a bool "True" or "False".
class FormatArg {
public:
    FormatArg(std::string_view text) : value_(std::string(text)) {}
    FormatArg(const std::string& text) : value_(text) {}
    FormatArg(const char* text) : value_(std::string(text ? text : "")) {}
    FormatArg(char c) : value_(std::string(1, c)) {}
    FormatArg(bool b) : value_(std::string(b ? "True" : "False")) {}
    template <std::integral T>
    FormatArg(T number) : value_(static_cast<int64_t>(number)) {}
    FormatArg(double number) : value_(number) {}
    FormatArg(float number) : value_(number) {}

    // The argument in `pattern` (a numeric pattern; ignored for texts).
    std::string Format(std::string_view pattern) const;

private:
    std::variant<std::string, int64_t, double, float> value_;
};

// "{index[,width][:pattern]}" takes argument `index`, formatted with `pattern` and padded to `width`
// characters (on the left, or on the right when the width is negative); "{{" and "}}" are braces.
// What cannot be read is left in the text as it stands, so the fault shows on screen rather than
// stopping it: a placeholder whose index has no argument or is not a number, an unclosed "{", a
// lone "}". Nothing throws.
std::string FormatTextArgs(std::string_view pattern, std::span<const FormatArg> args);

template <typename... Args>
std::string FormatText(std::string_view pattern, const Args&... args) {
    const FormatArg list[] = {FormatArg(args)..., FormatArg("")};  // the last keeps the array non-empty
    return FormatTextArgs(pattern, std::span<const FormatArg>(list, sizeof...(Args)));
}

}  // namespace engine
