/*
 * Reduces the answer to a ranged request to one action, using functions without state: the start
 * offset read by the first goes, with the status and the part file's size, into the second.
 */
#include "engine/net/range_resume.h"

#include <charconv>

namespace engine {

std::optional<std::uint64_t> ContentRangeStart(std::string_view value) {
    while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
    constexpr std::string_view unit = "bytes ";
    if (value.size() < unit.size()) return std::nullopt;
    for (std::size_t i = 0; i < unit.size(); ++i)
        if ((value[i] | 0x20) != unit[i]) return std::nullopt;  // the unit is case-insensitive
    value.remove_prefix(unit.size());
    std::uint64_t start = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), start);
    // "bytes */200" (the form of a 416) names no start; a start must be followed by its '-'.
    if (error != std::errc{} || end == value.data() + value.size() || *end != '-') return std::nullopt;
    return start;
}

ResumeAction DecideResume(long status, std::uint64_t have, std::optional<std::uint64_t> rangeStart) {
    if (status == 416 && have > 0) return ResumeAction::Restart;
    if (status < 200 || status > 299) return ResumeAction::Drop;
    if (status == 206) {
        // A missing start equals no size, not even 0. With have at 100, a 206 from 100 appends,
        // while one from 0 or without a readable start restarts.
        if (rangeStart == have) return ResumeAction::Append;
        return have > 0 ? ResumeAction::Restart : ResumeAction::Reject;
    }
    return have > 0 ? ResumeAction::Rewrite : ResumeAction::Append;
}

}  // namespace engine
