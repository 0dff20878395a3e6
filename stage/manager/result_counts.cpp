// The result's counts from the stat table.
#include "stage/manager/result_counts.h"

namespace stage {

bool ResultCounts::UsesBanks12(const StatReader& state) {
    if (!state) return false;
    for (int row : {1, 2})
        for (int column = 0; column <= 5; ++column)
            if (state(row, column) != 0) return true;
    return false;
}

// With the kept columns 0–5 of rows 1 and 2 all zero, or an empty reader, this picks row 0; one
// nonzero value there, say 4 in row 2, picks row 3.
int ResultCounts::SummaryRow(const StatReader& state) { return UsesBanks12(state) ? kChartRow : 0; }

void ResultCounts::Fill(StageResult& r, const StatReader& state) {
    if (!state) return;
    const int row = SummaryRow(state);
    // Pointer order is column order: column 0 fills nPerfect1, column 5 nMiss.
    int* counts[] = {&r.nPerfect1, &r.nPerfect2, &r.nGreat, &r.nGood, &r.nBad, &r.nMiss};
    for (int column = 0; column < 6; ++column) *counts[column] = state(row, column);
    r.nMaxCombo = state(row, kBestComboColumn);
}

}  // namespace stage
