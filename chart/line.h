// One line of a division: a slot per lane, each holding a note cell or nothing.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>

#include "chart/note.h"

namespace ZEBMobileStepDLL {

// A chart has at most this many lanes (a double chart).
inline constexpr int kMaxLanes = 10;

// Lines are shared by reference (divisions and their clones hold the same lines, and the judgement
// engine changes cells in place), so a Line is always held through a shared pointer.
static_assert(sizeof(Note) == 4, "a note cell is one 32-bit word");

class Line {
public:
    Line() = default;
    explicit Line(int slots) : size_(static_cast<uint8_t>(slots)) {}

    int size() const { return size_; }
    bool HasCell(int lane) const { return (present_ >> lane) & 1u; }
    // The cell of a lane, or null when the slot is empty or the lane lies outside the line.
    Note* slot(int lane) { return InRange(lane) && HasCell(lane) ? &cells_[lane] : nullptr; }
    const Note* slot(int lane) const { return InRange(lane) && HasCell(lane) ? &cells_[lane] : nullptr; }
    // True when no slot holds a cell at all (the binary file's empty-line record).
    bool AllSlotsEmpty() const { return present_ == 0; }

    void Set(int lane, Note cell) {
        if (!InRange(lane)) return;
        cells_[lane] = cell;
        present_ |= static_cast<uint16_t>(1u << lane);
    }
    // Fills the first `count` slots from little-endian cell words, as the binary file stores them.
    void SetAll(const uint8_t* words, int count) {
        if (count < 0 || count > size_) return;
        std::memcpy(cells_.data(), words, sizeof(Note) * static_cast<size_t>(count));
        present_ = static_cast<uint16_t>(present_ | ((1u << count) - 1u));
    }
    void Clear(int lane) {
        if (!InRange(lane)) return;
        cells_[lane] = Note{};
        present_ &= static_cast<uint16_t>(~(1u << lane));
    }

private:
    bool InRange(int lane) const { return lane >= 0 && lane < size_; }

    std::array<Note, kMaxLanes> cells_{};
    uint16_t present_ = 0;
    uint8_t size_ = 0;
};

}  // namespace ZEBMobileStepDLL
