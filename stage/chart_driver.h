// What the note field, the stage manager, the displays and the option display need of the chart
// player driver (NewKVPlayerScript implements it and is the instance while it lives).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "chart/line.h"
#include "chart/note.h"
#include "chart/position.h"
#include "engine/core/routine.h"
#include "engine/core/single_instance.h"
#include "stage/judge_source.h"
#include "stage/timing_errors.h"

namespace stage {

class ChartDriver : public JudgeSource, public engine::SingleInstance<ChartDriver> {
public:
    // Loading (a routine the stage manager runs to its end) and its outcome.
    virtual engine::Routine LoadStep() = 0;
    virtual bool IsLoadStepSuccess() const = 0;
    // Back to the state of a new stage (the stage manager calls it when it leaves).
    virtual void ClearStage() = 0;

    // Scoring, for the result.
    virtual int32_t PlayerState(int row, int column) const = 0;
    virtual int32_t GetScoreWithBonus() const = 0;
    virtual int32_t Level() const = 0;
    // The timing errors of the taps judged since the stage began (none for a driver that keeps none).
    virtual TimingErrors TapTimingErrors() const { return {}; }

    // Chart geometry, for the note field: the screen height of a line (604 at the current time, lower
    // for lines ahead), the cells of a line (null when the block has no active division or the line is
    // not in it), whether a position lies behind the judgement, the lanes.
    virtual float GetScreenY(int block, int line) const = 0;
    virtual const ZEBMobileStepDLL::Line* GetNotes(int block, int line) const = 0;
    virtual const ZEBMobileStepDLL::Note* GetNote(int block, int line, int split) const = 0;
    virtual bool IsEndJudgement(const ZEBMobileStepDLL::Position& pos) const = 0;
    virtual ZEBMobileStepDLL::Position PlayerCurrentPosition() const = 0;
    virtual bool IsDouble() const = 0;
    virtual int32_t StepNoteCount() const = 0;

    // Told each time a miss-defence charge is spent, with the charges left.
    virtual void SetUpdateMissDefence(std::function<void(int)> callback) = 0;
};

}  // namespace stage
