// Lane rearrangements of the loaded chart: random lanes (long notes stay in their lane) and the mirror.
#include <array>
#include <optional>

#include "chart/chart_random.h"
#include "chart/line.h"
#include "chart/new_kv_player.h"

namespace ZEBMobileStepDLL {
namespace {

// Moves every cell of a line (or its empty slot) from lane x to lane target[x].
void MoveCells(Line& line, const std::array<int, kMaxLanes>& target, int lanes) {
    std::array<std::optional<Note>, kMaxLanes> cells;
    for (int x = 0; x < lanes; ++x) {
        if (const Note* cell = line.slot(x)) cells[x] = *cell;
    }
    for (int x = 0; x < lanes; ++x) {
        if (cells[x]) {
            line.Set(target[x], *cells[x]);
        } else {
            line.Clear(target[x]);
        }
    }
}

template <typename Visit>
void ForEachNonEmptyLine(Step_t& chart, Visit visit) {
    for (Block& block : chart.pBlock) {
        for (const auto& div : block.pDiv) {
            if (!div) continue;
            for (size_t l = 0; l < div->pLine.size(); ++l) {
                Line* line = div->pLine[l].get();
                if (!line || line->size() == 0 || div->IsLineEmpty(static_cast<int>(l))) continue;
                visit(*line);
            }
        }
    }
}

int LaneCount(const Step_t& chart) { return chart.nNote < 0 ? 0 : (chart.nNote > kMaxLanes ? kMaxLanes : chart.nNote); }

}  // namespace

void NewKVPlayer::Randomize() {
    if (!mStep) return;
    const int lanes = LaneCount(*mStep);
    std::array<int, kMaxLanes> perm{};
    for (int x = 0; x < kMaxLanes; ++x) perm[x] = x;
    // Its own stream, so that the lanes do not repeat the draws of the random divisions.
    ChartRandom random = mRandomSeed ? ChartRandom(*mRandomSeed ^ 0x9E3779B97F4A7C15ull) : ChartRandom::FromClock();

    ForEachNonEmptyLine(*mStep, [&](Line& line) {
        // Taps, empty cells and long-note heads may move; a long note's body and tail keep the target
        // of their lane, which carries over from line to line, so the whole long note stays together.
        std::array<int, kMaxLanes> freeLanes{}, targets{};
        int n = 0;
        for (int x = 0; x < lanes && x < line.size(); ++x) {
            const Note* cell = line.slot(x);
            const uint8_t longBits = cell ? cell->Long() : Attributes::LongMiddleFirst;
            if (longBits == Attributes::LongMiddleFirst || longBits == Attributes::LongStart) {
                freeLanes[n] = x;
                targets[n] = perm[x];
                ++n;
            }
        }
        while (n > 0) {
            const int k = random.Next() % n;
            perm[freeLanes[k]] = targets[n - 1];
            freeLanes[k] = freeLanes[n - 1];
            --n;
        }
        MoveCells(line, perm, lanes < line.size() ? lanes : line.size());
    });
}

void NewKVPlayer::Mirror() {
    if (!mStep) return;
    const int lanes = LaneCount(*mStep);
    std::array<int, kMaxLanes> target{};
    for (int x = 0; x < kMaxLanes; ++x) target[x] = x;
    if (lanes == 5) {
        target = {4, 3, 2, 1, 0, 5, 6, 7, 8, 9};
    } else {
        target = {9, 8, 7, 6, 5, 4, 3, 2, 1, 0};
    }
    ForEachNonEmptyLine(*mStep, [&](Line& line) {
        if (line.size() >= (lanes == 5 ? 5 : kMaxLanes)) MoveCells(line, target, lanes == 5 ? 5 : kMaxLanes);
    });
}

}  // namespace ZEBMobileStepDLL
