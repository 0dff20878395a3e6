// The drawing record of one long note, filled by the note field.
#pragma once

#include <cstdint>

#include "chart/note.h"
#include "chart/position.h"

namespace ZEBMobileStepDLL {

struct cLong {
    Note* start = nullptr;      // the head cell, in place in its line
    void* startObj = nullptr;   // display objects of head and tail: opaque to the chart engine
    void* endObj = nullptr;
    Position startPos;
    Position endPos;
    int32_t nSplit = -1;        // lane, -1 until set
    float InitHalfHeight = 0;
    float scaley = 0;

    cLong Clone() const { return *this; }
};

}  // namespace ZEBMobileStepDLL
