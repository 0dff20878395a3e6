// A chart driver with no chart: loading succeeds at once, nothing is judged or scored, every line
// stands at the judgement height and no line has cells. Tests derive from it and override what their
// component reads; a derived fake makes itself the current driver if its test needs one.
#pragma once

#include "chart/new_kv_player.h"
#include "stage/chart_driver.h"

namespace test {

class NullChartDriver : public stage::ChartDriver {
public:
    engine::Routine LoadStep() override { co_return; }
    bool IsLoadStepSuccess() const override { return true; }
    void ClearStage() override {}
    int32_t PlayerState(int, int) const override { return 0; }
    int32_t GetScoreWithBonus() const override { return 0; }
    int32_t Level() const override { return 1; }
    float GetScreenY(int, int) const override { return 604; }
    const ZEBMobileStepDLL::Line* GetNotes(int, int) const override { return nullptr; }
    const ZEBMobileStepDLL::Note* GetNote(int, int, int) const override { return nullptr; }
    bool IsEndJudgement(const ZEBMobileStepDLL::Position&) const override { return false; }
    ZEBMobileStepDLL::Position PlayerCurrentPosition() const override { return {}; }
    bool IsDouble() const override { return false; }
    int32_t StepNoteCount() const override { return 0; }
    void SetUpdateMissDefence(std::function<void(int)>) override {}
    bool Judge() override { return false; }
    const ZEBMobileStepDLL::NewKVPlayer& player() const override { return player_; }

private:
    ZEBMobileStepDLL::NewKVPlayer player_;
};

}  // namespace test
