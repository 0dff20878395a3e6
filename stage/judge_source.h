// What the judgement dispatcher and the life gauge need of the chart player driver: one judgement
// step and the scoring player it judged with. The driver component implements it.
#pragma once

#include "chart/new_kv_player.h"

namespace stage {

class JudgeSource {
public:
    virtual ~JudgeSource() = default;
    // Judges this step's pads; true when a judgement happened (the flag is cleared by the call).
    virtual bool Judge() = 0;
    virtual const ZEBMobileStepDLL::NewKVPlayer& player() const = 0;
};

}  // namespace stage
