// Scroll speed of the chart player: the player's speed factor times the speed of the current division,
// changed abruptly or ramped across a division, and reached gradually frame by frame.
#include <cmath>

#include "chart/new_kv_player.h"

namespace ZEBMobileStepDLL {

void NewKVPlayer::SetDefaultHighSpeed(float s) {
    HighSpeed_ = s;
    mModeSpeed = mBlockSpeed * s;
    mModeSpeedExt = s;
}

void NewKVPlayer::SetSpeed(float s) {
    mModeSpeed = mBlockSpeed * s;
    mModeSpeedExt = s;
}

void NewKVPlayer::SpeedProc() {
    if (HighSpeed_ == mModeSpeed) return;
    if (std::fabs(HighSpeed_ - mModeSpeed) < SPD_INC) {
        HighSpeed_ = mModeSpeed;
    } else if (HighSpeed_ < mModeSpeed) {
        HighSpeed_ += SPD_INC;
    } else {
        HighSpeed_ -= SPD_INC;
    }
}

void NewKVPlayer::DrawStep() {
    const Div* div = GetDiv(mCurPos.block);
    if (!div) return;
    const Div* prev = GetDiv(mPrevPos.block);
    if (div != prev) {
        // The time crossed into another block: the blocks passed on the way set the speed a ramp
        // starts from.
        for (int b = mPrevPos.block > 0 ? mPrevPos.block : 0; b < mCurPos.block; ++b) {
            const Div* d = GetDiv(b);
            if (!d) continue;
            mPrevBlockSpeed = d->Speed;
            if (div->bmFlags & Div_h_t::kFlagSpeedRamp) {
                mBlockSpeed = d->Speed;
                HighSpeed_ = mModeSpeed = d->Speed * mModeSpeedExt;
            }
        }
        mBlockSpeed = mTargetBlockSpeed = div->Speed;
        mModeSpeed = div->Speed * mModeSpeedExt;
    }
    if (div->bmFlags & Div_h_t::kFlagSpeedRamp) {
        const Div* before = GetDiv(mCurPos.block - 1);
        const float a = before ? DivEndTime(before) : 0.0f;
        const float b = DivEndTime(div);
        float c = 1;
        if (b > a) {
            c = (msCurTime_ - a) / (b - a);
            c = c < 0 ? 0 : (c > 1 ? 1 : c);
        }
        mBlockSpeed = mPrevBlockSpeed + c * (mTargetBlockSpeed - mPrevBlockSpeed);
        HighSpeed_ = mModeSpeed = mModeSpeedExt * mBlockSpeed;
    }
}

}  // namespace ZEBMobileStepDLL
