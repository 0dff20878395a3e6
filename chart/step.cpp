/*
 * Loads a chart and tracks which block, division and line the current time falls on. Load hands
 * the bytes to StepLoader, then InitData clears the timeline and judgement state and draws
 * divisions for random blocks. After that SetCurrentTime moves the position and SetDivision
 * switches a block together with its followers. mDivTbl holds the active division of each block,
 * and the time lookups read it through GetDiv.
 */
#include "chart/step.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>

#include "chart/chart_random.h"
#include "chart/debug.h"
#include "chart/div_timing.h"
#include "chart/saturating_cast.h"
#include "chart/step_loader.h"

namespace ZEBMobileStepDLL {
Step::Step() : mJudgeInfo(kJudgeRingSize) {}

bool Step::Load(std::span<const uint8_t> data) {
    Unload();
    Utility::Debug::Log("!!! Step Load Start");
    StepLoader loader;
    loader.Load(data, mStep, mPitch, mAux, msCustomGap_);
    mLoadError = loader.LastError();
    Utility::Debug::Log("!!! Step Load End");
    return InitData();
}

bool Step::Load(const std::string& fileName) {
    std::ifstream in(fileName, std::ios::binary);
    if (!in) {
        // Unload clears mLoadError, so the new error is stored after it.
        Unload();
        mLoadError = ChartError{"cannot open " + fileName, 0};
        return false;
    }
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        Unload();
        mLoadError = ChartError{"cannot read " + fileName, 0};
        return false;
    }
    return Load(std::span<const uint8_t>(bytes));
}

bool Step::LoadUserStep(const std::string& path) {
    Unload();
    StepLoader loader;
    const bool ok = loader.LoadUserStep(path, mStep, msCustomGap_);
    mLoadError = loader.LastError();
    // Rounds nNote up to a multiple of 4: 5 gives 8 and 10 gives 12.
    if (ok) mPitch = (mStep->nNote + 3) / 4 * 4;
    return ok;
}

void Step::Unload() {
    mStep.reset();
    mDivTbl.clear();
    mAux.clear();
    mLoadError = {};
}

bool Step::InitData() {
    if (!mStep) return false;
    mDivTbl.assign(mStep->pBlock.size(), 0);
    ProcessingPos_ = Position(0, 0);
    msCurTime_ = 0;
    mCurPos = Position(-1, 0);
    mPrevPos = mCurPos;
    iBuffer = 0;

    ChartRandom random = mRandomSeed ? ChartRandom(*mRandomSeed) : ChartRandom::FromClock();
    for (int b = 0; b < BlockCount(); ++b) {
        const Block& block = mStep->pBlock[b];
        if (!(block.DivSel & Block_h_t::kRandomDiv)) continue;
        // Drawn before the size check, so a block without divisions still uses up one number. With
        // 3 divisions a draw of 83 gives 83 / 16 = 5, then 5 % 3 = 2.
        const int32_t r = random.Next();
        const int divs = static_cast<int>(block.pDiv.size());
        if (divs > 0) SetDivision(b, (r / 16) % divs);
    }

    // Reset after the draws, because SetDivision can move mJudgeEndPos.
    mJudgeStartPos = Position(0, 0);
    mJudgeEndPos = Position(0, 0);
    std::fill(mJudgeInfo.begin(), mJudgeInfo.end(), JudgeInfo{});
    mPrevRushPress.fill(0);
    mBmRushPressSum.fill(0);
    mBmRush.fill(0);
    return true;
}

Block* Step::GetBlock(int block) {
    if (block < 0 || block >= BlockCount()) return nullptr;
    return &mStep->pBlock[block];
}

int Step::GetDivIndex(int block) const {
    if (block < 0 || static_cast<size_t>(block) >= mDivTbl.size()) return 0;
    return mDivTbl[block];
}

Div* Step::GetDiv(int block) const {
    if (!mStep || block < 0 || block >= BlockCount()) return nullptr;
    const Block& b = mStep->pBlock[block];
    const int index = GetDivIndex(block);
    if (index < 0 || static_cast<size_t>(index) >= b.pDiv.size()) return nullptr;
    return b.pDiv[index].get();
}

float Step::DivEndTime(const Div* div) {
    if (!div) return -1.0f;
    return div->msStart + div->msPerLine() * static_cast<float>(div->nLine);
}

int Step::GetBlock(float ms, int hint) const {
    const int count = BlockCount();
    int b = hint < count ? hint : 0;
    if (DivEndTime(GetDiv(b)) > ms) {
        while (b - 1 >= 0 && GetDiv(b - 1) && DivEndTime(GetDiv(b - 1)) > ms) --b;
        return b;
    }
    // The starting block is already over, or is the -1 that InitData leaves, so later blocks are
    // tried. With no blocks at all the result is -1.
    for (;;) {
        const int next = b + 1;
        if (next >= count) return count - 1;
        b = next;
        const Div* div = GetDiv(b);
        if (div && DivEndTime(div) > ms) return b;
    }
}

int Step::GetLine(float ms, int block) const {
    const Div* div = GetDiv(block);
    if (!div) return 0;
    const float t = ms - div->msStart;
    if (t < 0 || div->msPerLine() == 0) return 0;
    // Not capped at nLine: in the last block the line keeps growing past the end of the chart.
    return TruncToInt(t / div->msPerLine());
}

int Step::GetEndLine(float ms, const Div& div) {
    const float t = ms - div.msStart;
    if (t < 0 || div.msPerLine() == 0) return 0;
    // An exclusive end: with msStart 1000 and 50 ms per line, time 1120 gives 120 / 50 + 1 = 3.4,
    // hence 3, where GetLine gives 2.
    return std::min(div.nLine, TruncToInt(t / div.msPerLine() + 1));
}

void Step::SetCurrentTime(float ms) {
    // An earlier time is ignored, yet the position is still recomputed, which SetDivision relies
    // on after changing the table.
    if (ms >= msCurTime_) msCurTime_ = ms;
    mPrevPos = mCurPos;
    mCurPos.block = GetBlock(msCurTime_, mCurPos.block);
    mCurPos.line = GetLine(msCurTime_, mCurPos.block);
}

void Step::SetDivision(int block, int div) {
    if (block < 0 || static_cast<size_t>(block) >= mDivTbl.size()) return;
    if (mDivTbl[block] == div) {
        SetCurrentTime(msCurTime_);
        return;
    }
    mDivTbl[block] = div;

    // No line of the changed block may stay registered with the division it had before.
    if (mJudgeStartPos.block >= block) {
        // Pulling the end of the registered range back makes Judge register these lines again from
        // the new division.
        mJudgeEndPos = mJudgeStartPos;
    } else if (mJudgeEndPos.block >= block) {
        mJudgeEndPos = Position(block, 0);
    }

    // Followers of the block's group take the same division, up to the next member that does not follow.
    const int group = mStep->pBlock[block].Group();
    for (int k = block + 1; k < BlockCount(); ++k) {
        const Block& follower = mStep->pBlock[k];
        if (follower.Group() != group) continue;
        if (!(follower.DivSel & Block_h_t::kFollowsGroup)) break;
        const int divs = static_cast<int>(follower.pDiv.size());
        // A follower with fewer divisions takes its last one: 3 becomes 1 in a block with two.
        // With none it becomes -1, for which GetDiv returns null.
        mDivTbl[k] = div < divs ? div : divs - 1;
    }
    SetCurrentTime(msCurTime_);
}

void Step::UpdateBeat() {
    const Position p = mCurPos;
    const Div* d = GetDiv(p.block);
    if (!d) return;
    float beat = d->BeatPerLine * static_cast<float>(p.line);
    if (d->msPerLine() != 0) {
        const float t = msCurTime_ - d->msStart;
        if (t >= 0) {
            beat -= t * d->BeatPerLine / d->msPerLine();
        } else if (d->Gap() != 0) {
            beat -= SafeDivide(t, d->msPerLine() * static_cast<float>(d->nBeatSplit));
        }
    }
    Beat_ = beat;
}

}  // namespace ZEBMobileStepDLL
