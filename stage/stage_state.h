// What the stage's per-step components need of the stage manager: whether play is running. The stage
// manager component implements it.
#pragma once

namespace stage {

class StageState {
public:
    virtual ~StageState() = default;
    // The chart and music are loaded and play has begun.
    virtual bool IsReady() const = 0;
    virtual bool IsPause() const = 0;
    // Cleared or broken: nothing more is judged.
    virtual bool IsOver() const = 0;
    // Judging, timing and scrolling advance only then.
    bool IsRunning() const { return IsReady() && !IsPause() && !IsOver(); }
};

}  // namespace stage
