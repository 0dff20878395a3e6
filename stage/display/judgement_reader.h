// Where the displays read the judgement that was just made: the chart player driver, or, without one,
// the driver the judgement dispatcher judges with.
#pragma once

#include "stage/chart_driver.h"
#include "stage/new_kv_judgement_mgr.h"

namespace stage {

class JudgementReader {
public:
    // -1 when there is no driver.
    static int Judgment() {
        if (const ChartDriver* driver = ChartDriver::Ins()) return driver->player().Judgment();
        if (NewKVJudgementMgr::Ins() && NewKVJudgementMgr::Ins()->source)
            return NewKVJudgementMgr::Ins()->source->player().Judgment();
        return -1;
    }
};

}  // namespace stage
