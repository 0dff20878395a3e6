// What the chart player driver needs of the note field and the base arrows of the stage scene. The
// note field (NewKVNoteScript) and the base arrow manager (NewKVBaseArrowMgr) implement them.
#pragma once

#include <functional>
#include <vector>

#include "chart/step.h"
#include "engine/core/single_instance.h"

namespace stage {

class NoteField : public engine::SingleInstance<NoteField> {
public:
    virtual ~NoteField() = default;

    // Builds one line object per non-empty line of each block's active division (the one the
    // timeline judges; the random divisions are drawn before this is called).
    virtual void CreateBlock(const ZEBMobileStepDLL::Step& chart) = 0;
    // Every line off, back below the screen; the scan restarts at the first line.
    virtual void Clear() = 0;
    // Switches on the lines that have scrolled into view; once per fixed step while playing.
    virtual void OnUpdate() = 0;
    // Reverse scroll: the field stands at height 720 turned over (0°, 180°, 180°).
    virtual void SetReverse() = 0;
};

class BaseArrows : public engine::SingleInstance<BaseArrows> {
public:
    virtual ~BaseArrows() = default;

    // The hit explosion triggers of each base arrow row (1 row, or 2 for a double chart), five per
    // row, lane = row × 5 + arrow; an empty function where a row has no such explosion.
    virtual std::vector<std::vector<std::function<void()>>> ExplosionTriggers() const = 0;
};

}  // namespace stage
