// ResultCounts: the judgement counts and the best combo a result reports, read from the chart player's
// stat table. The score sums every judging bank (row 3); the counts must come from the same summary,
// or a chart that judges on banks 1 and 2 reports only bank 0's share. A chart on bank 0 alone has
// row 3 equal to row 0, so both rules agree there.
#pragma once

#include <functional>

#include "stage/stage_services.h"

namespace stage {

class ResultCounts {
public:
    // The stat table: (row, column) → value.
    using StatReader = std::function<int(int row, int column)>;
    static constexpr int kChartRow = 3;
    static constexpr int kBestComboColumn = 20;

    // Whether banks 1 or 2 judged anything (columns 0–5 of rows 1 and 2).
    static bool UsesBanks12(const StatReader& state);
    // Row 3 when banks 1–2 are in use, else row 0.
    static int SummaryRow(const StatReader& state);
    // The six counts and the best combo of the summary row into the record.
    static void Fill(StageResult& result, const StatReader& state);
};

}  // namespace stage
