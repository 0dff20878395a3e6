// A place in a chart: a block and a line of its active division.
#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace ZEBMobileStepDLL {

struct Position {
    int32_t block = 0;
    int32_t line = 0;

    constexpr Position() = default;
    constexpr Position(int32_t b, int32_t l) : block(b), line(l) {}

    constexpr int32_t Block() const { return block; }
    constexpr void set_Block(int32_t v) { block = v; }
    constexpr int32_t Line() const { return line; }
    constexpr void set_Line(int32_t v) { line = v; }

    constexpr Position Clone() const { return *this; }
    constexpr void clear() { block = line = 0; }

    // Positions compare by block first, then by line.
    friend constexpr bool operator==(const Position&, const Position&) = default;
    friend constexpr auto operator<=>(const Position&, const Position&) = default;
};

}  // namespace ZEBMobileStepDLL

template <>
struct std::hash<ZEBMobileStepDLL::Position> {
    size_t operator()(const ZEBMobileStepDLL::Position& p) const noexcept {
        return static_cast<size_t>(static_cast<uint32_t>(p.block ^ p.line));
    }
};
