// One pad of the pad layout: its state in the current fixed step and the callback that shows it
// pressed (the base arrow of its lane). A plain value, stepped by NewKVKeyInputScript.
#pragma once

#include <cstdint>
#include <functional>

#include "chart/note.h"

namespace stage {

struct InputPad {
    struct InputState {
        ZEBMobileStepDLL::INPUT_STATE State = ZEBMobileStepDLL::INPUT_STATE_NONE;
        std::function<void(bool)> mEffectObjActive;
    };

    int32_t mKeyCode = 0;  // kept for the record's shape; keys are bound through PadKeyBindings
    InputState mInputState;

    ZEBMobileStepDLL::INPUT_STATE State() const { return mInputState.State; }
    bool IsDown() const {
        return mInputState.State == ZEBMobileStepDLL::INPUT_STATE_PRESS ||
               mInputState.State == ZEBMobileStepDLL::INPUT_STATE_HOLD;
    }

    // NONE or RELEASE become PRESS; a pad already down stays as it is.
    void Down() {
        using namespace ZEBMobileStepDLL;
        if (mInputState.State == INPUT_STATE_NONE || mInputState.State == INPUT_STATE_RELEASE)
            mInputState.State = INPUT_STATE_PRESS;
        if (mInputState.mEffectObjActive) mInputState.mEffectObjActive(true);
    }
    void Stationary() {
        using namespace ZEBMobileStepDLL;
        if (mInputState.State == INPUT_STATE_PRESS) mInputState.State = INPUT_STATE_HOLD;
    }
    // A pad that was down is RELEASE until it goes down again; one that was not is NONE.
    void Up() {
        using namespace ZEBMobileStepDLL;
        mInputState.State = IsDown() ? INPUT_STATE_RELEASE : INPUT_STATE_NONE;
        if (mInputState.mEffectObjActive) mInputState.mEffectObjActive(false);
    }
};

}  // namespace stage
