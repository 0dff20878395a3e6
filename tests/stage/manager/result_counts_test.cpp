// The counts and best combo a play reports, from the stat table's summary row.
#include "stage/manager/result_counts.h"

#include <gtest/gtest.h>

namespace stage {
namespace {

// A stat table as the chart player keeps it: every bank's count also goes into row 3.
struct Stats {
    int cell[4][35] = {};
    void Judge(int bank, int code, int n) {
        cell[bank][code] += n;
        cell[3][code] += n;
    }
    ResultCounts::StatReader Reader() const {
        return [this](int row, int column) { return cell[row][column]; };
    }
};

TEST(ResultCounts, ChartsOnSeveralBanksReportTheWholeChart) {
    Stats one;
    one.Judge(0, 0, 40);
    one.Judge(0, 5, 2);
    one.cell[0][20] = one.cell[3][20] = 30;
    Stats three = one;
    three.Judge(1, 0, 10);
    three.Judge(2, 3, 4);
    three.cell[3][20] = 44;  // the combo over every bank
    const struct {
        const char* name;
        const Stats& stats;
        int row, perfect1, good, miss, combo;
    } cases[] = {
        {"bank 0 only", one, 0, 40, 0, 2, 30},
        {"banks 0 to 2", three, 3, 50, 4, 2, 44},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ResultCounts::SummaryRow(c.stats.Reader()), c.row) << c.name;
        StageResult r;
        ResultCounts::Fill(r, c.stats.Reader());
        EXPECT_EQ(r.nPerfect1, c.perfect1) << c.name;
        EXPECT_EQ(r.nGood, c.good) << c.name;
        EXPECT_EQ(r.nMiss, c.miss) << c.name;
        EXPECT_EQ(r.nMaxCombo, c.combo) << c.name;
    }
    StageResult untouched;
    untouched.nPerfect1 = 9;
    ResultCounts::Fill(untouched, {});
    EXPECT_EQ(untouched.nPerfect1, 9) << "no stat table leaves the record as it was";
}

}  // namespace
}  // namespace stage
