// The judgement half of the chart player: registers each line once as the judge window's leading edge
// reaches it, matches presses and holds against its arrows, grades the timing, and reports each line
// once as its window passes.
#include <algorithm>
#include <bit>

#include "chart/saturating_cast.h"
#include "chart/step.h"

namespace ZEBMobileStepDLL {
namespace {

// Lowest set bit of a 5-bit mask (entry 0 is never used).
constexpr int8_t kLowestBit[32] = {0, 0, 1, 0, 2, 0, 1, 0, 3, 0, 1, 0, 2, 0, 1, 0,
                                   4, 0, 1, 0, 2, 0, 1, 0, 3, 0, 1, 0, 2, 0, 1, 0};

int NextRing(int index) { return (index + 1) % Step::kJudgeRingSize; }

}  // namespace

void Step::SetJudgeTiming(float Perfect, float Interval, int32_t nGrade, float Delay) {
    mTiming.Perfect = Perfect;
    mTiming.Interval = Interval;
    mTiming.nGrade = nGrade;
    mTiming.Delay = Delay;
    const float w = (static_cast<float>(nGrade) - 1.0f) * Interval + Perfect;
    mTiming.Start = -(w + Delay);
    mTiming.End = w;
}

int32_t Step::GetGrade(float ms) const {
    const float over = ms - mTiming.Perfect;
    if (!(over > 0)) return 0;
    // A hit is never a failure, whatever windows a caller set.
    const int32_t worst = mTiming.nGrade > 0 ? mTiming.nGrade - 1 : 0;
    if (!(mTiming.Interval > 0)) return worst;
    return std::min(worst, TruncToInt(over / mTiming.Interval + 1));
}

int32_t Step::GetIndex(uint32_t mask) {
    if (mask & 0x1Fu) return kLowestBit[mask & 0x1Fu];
    if (mask & 0x3E0u) return 5 + kLowestBit[(mask >> 5) & 0x1Fu];
    if (mask) return std::countr_zero(mask);  // lanes past the tenth: not in any chart the readers build
    return -1;
}

bool Step::JudgeNote(int, int, Note*, int) { return false; }
bool Step::JudgeItem(int, int, int) { return true; }
bool Step::JudgeSpecial(int, int, int) { return true; }
bool Step::JudgeLine(int, Line&, int, const Position&) { return false; }

uint16_t Step::LaneMask() const {
    const int lanes = std::clamp(mStep->nNote, 0, 16);
    const int offset = std::clamp(mStep->nNoteOffset, 0, 16);
    return static_cast<uint16_t>(((1u << lanes) - 1u) << offset);
}

void Step::Judge(uint16_t bmPressed, uint16_t bmHold) {
    if (!mStep) return;
    const uint16_t lanes = LaneMask();
    bmPressed &= lanes;
    bmHold &= lanes;
    const uint16_t downThisStep = bmPressed | bmHold;

    // Lines whose window has passed: report what is still waiting on them.
    const float behind = msCurTime_ + mTiming.Start;
    Position e;
    e.block = GetBlock(behind, mJudgeStartPos.block);
    int idx = iBuffer;
    ProcessingPos_ = mJudgeStartPos;
    while (ProcessingPos_.block <= e.block) {
        Div* div = GetDiv(ProcessingPos_.block);
        if (ProcessingPos_.block == e.block) {
            e.line = div ? GetEndLine(behind, *div) : 0;
            if (e > mJudgeStartPos) mJudgeStartPos = e;
        } else {
            e.line = div ? div->nLine : 0;
        }
        const int last = std::min(e.line, LineCount(div));
        if (ProcessingPos_.line < 0) ProcessingPos_.line = 0;
        for (; ProcessingPos_.line < last; ++ProcessingPos_.line) {
            JudgeInfo& info = mJudgeInfo[idx];
            Line* line = div->pLine[ProcessingPos_.line].get();
            // A time jump longer than the whole window reaches lines that were never registered: they
            // are registered now so that they fail like any other line instead of being lost.
            if (!(ProcessingPos_ < mJudgeEndPos)) {
                RegisterLine(*div, ProcessingPos_.line, info);
                mJudgeEndPos = Position(ProcessingPos_.block, ProcessingPos_.line + 1);
            }
            if (line) ExpireLine(*line, info);
            idx = NextRing(idx);
        }
        ProcessingPos_.line = 0;
        ++ProcessingPos_.block;
    }
    iBuffer = idx;
    if (mJudgeEndPos < mJudgeStartPos) mJudgeEndPos = mJudgeStartPos;

    // Lines inside the window: register the new ones, then match the pads against all of them.
    const float ahead = msCurTime_ + mTiming.End;
    const Position firstUnregistered = mJudgeEndPos;
    e = Position();
    e.block = GetBlock(ahead, mJudgeEndPos.block);
    ProcessingPos_ = mJudgeStartPos;
    idx = iBuffer;
    while (ProcessingPos_.block <= e.block) {
        Div* div = GetDiv(ProcessingPos_.block);
        if (ProcessingPos_.block == e.block) {
            e.line = div ? GetEndLine(ahead, *div) : 0;
            if (e > mJudgeEndPos) mJudgeEndPos = e;
        } else {
            e.line = div ? div->nLine : 0;
        }
        const int last = std::min(e.line, LineCount(div));
        if (ProcessingPos_.line < 0) ProcessingPos_.line = 0;
        for (; ProcessingPos_.line < last; ++ProcessingPos_.line) {
            JudgeInfo& info = mJudgeInfo[idx];
            if (!(ProcessingPos_ < firstUnregistered)) RegisterLine(*div, ProcessingPos_.line, info);
            // Only lines with arrows still waiting under a pad that is down can match (registration
            // keeps the record of an empty line all zero).
            if (bmHold & (info.bmJudgeLeft[0] | info.bmJudgeLeft[1] | info.bmJudgeLeft[2])) {
                MatchLine(*div, ProcessingPos_.line, info, bmPressed, bmHold);
            }
            idx = NextRing(idx);
        }
        ProcessingPos_.line = 0;
        ++ProcessingPos_.block;
    }

    TrackRushPresses(downThisStep);

    // Presses that found no arrow.
    for (uint32_t m = bmPressed; m; m &= m - 1) JudgeNote(0, GetIndex(m), nullptr, -1);
}

void Step::RegisterLine(const Div& div, int lineIndex, JudgeInfo& info) {
    info = JudgeInfo{};
    Line* line = div.pLine[lineIndex].get();
    if (!line || div.IsLineEmpty(lineIndex)) return;
    const int first = std::clamp(mStep->nNoteOffset, 0, 16);
    const int end = std::min(first + std::clamp(mStep->nNote, 0, 16), 16);
    for (int i = first; i < end; ++i) {
        Note* cell = line->slot(i);
        if (!cell || !(cell->Attr() & Attributes::bNeedCheck) || cell->Type() == Attributes::TypeNone) continue;
        const auto bit = static_cast<uint16_t>(1u << i);
        if (cell->Type() != Attributes::Normal) {
            cell->set_Bank(3);
            info.bmJudgeLeft[3] |= bit;
            continue;
        }
        const int bank = mForceSingleBank ? 0 : cell->Param() % 3;
        cell->set_Bank(bank);
        switch ((cell->Attr() >> 2) & 7) {
            case 0:  // tap
                ++info.nNormalNote[bank];
                info.bmJudgeLeft[bank] |= bit;
                break;
            case 1:  // rush head or body
            case 2:
                mBmRush[bank] |= bit;
                break;
            case 3:  // rush tail
                info.bmRushEnd[bank] |= bit;
                break;
            default:  // any cell of a hold note
                info.bmJudgeLeft[bank] |= bit;
                break;
        }
    }
}

void Step::ExpireLine(Line& line, const JudgeInfo& info) {
    for (int bank = 0; bank < 3; ++bank) {
        if (const uint16_t left = info.bmJudgeLeft[bank]) {
            for (uint32_t m = left; m; m &= m - 1) {
                const int lane = GetIndex(m);
                Note* cell = line.slot(lane);
                if (JudgeNote(bank, lane, cell, -1) && cell) cell->hideNote();
            }
            JudgeLine(bank, line, -1, ProcessingPos_);
        }
        if (const uint16_t tails = info.bmRushEnd[bank]) {
            const uint16_t pressedDuringRush = mBmRushPressSum[bank];
            const auto keep = static_cast<uint16_t>(~tails);
            mBmRushPressSum[bank] &= keep;
            mPrevRushPress[bank] &= keep;
            mBmRush[bank] &= keep;
            for (uint32_t m = tails & ~pressedDuringRush & 0xFFFFu; m; m &= m - 1) {
                const int lane = GetIndex(m);
                Note* cell = line.slot(lane);
                if (cell && !(cell->Attr() & Attributes::bNoMiss)) JudgeNote(bank, lane, cell, -1);
            }
        }
    }
    for (uint32_t m = info.bmJudgeLeft[3]; m; m &= m - 1) {
        const int lane = GetIndex(m);
        Note* cell = line.slot(lane);
        if (!cell) continue;
        const bool hide = cell->Type() == Attributes::Item ? JudgeItem(lane, cell->Param(), -1)
                                                           : JudgeSpecial(lane, cell->Param(), -1);
        if (hide) cell->hideNote();
    }
}

void Step::MatchLine(Div& div, int lineIndex, JudgeInfo& info, uint16_t& bmPressed, uint16_t& bmHold) {
    Line* line = div.pLine[lineIndex].get();
    if (!line) return;
    // Positive: the line still lies ahead. Late hits are forgiven up to Delay.
    const float w = div.msStart + div.msPerLine() * static_cast<float>(lineIndex) - msCurTime_;
    const float error = w >= 0 ? w : std::max(0.0f, -w - mTiming.Delay);
    const float holdTooLate = -(mTiming.Perfect + mTiming.Delay + mTiming.Interval);
    for (int bank = 0; bank < 3; ++bank) {
        const uint16_t waiting = bmHold & info.bmJudgeLeft[bank];
        if (!waiting) continue;
        for (uint32_t m = waiting; m; m &= m - 1) {
            const int lane = GetIndex(m);
            const auto bit = static_cast<uint16_t>(1u << lane);
            Note* cell = line->slot(lane);
            if (!cell) continue;
            bool consumesHold = true;
            int grade = 0;
            if (cell->IsTap()) {
                if (!(bmPressed & bit)) continue;  // a held pad never hits a tap
                info.TotalTiming[bank] += error;
                if (onTapError_) onTapError_(-w);
                bmPressed &= static_cast<uint16_t>(~bit);
                grade = GetGrade(error);
            } else {
                if (w <= holdTooLate) continue;
                bmPressed &= static_cast<uint16_t>(~bit);
                if (!(w < mTiming.Perfect && (w <= 0 || cell->Long() != Attributes::LongStart))) {
                    // Too early, or a head whose time has not come: the hold waits for it.
                    bmHold &= static_cast<uint16_t>(~bit);
                    continue;
                }
                consumesHold = cell->Long() == Attributes::LongEnd;
            }
            info.bmJudgeLeft[bank] &= static_cast<uint16_t>(~bit);
            cell->set_Attr(cell->Attr() | Attributes::bChecked);
            if (consumesHold) bmHold &= static_cast<uint16_t>(~bit);
            if (JudgeNote(bank, lane, cell, grade)) cell->hideNote();
        }
        if (info.bmJudgeLeft[bank] == 0) {
            const int taps = info.nNormalNote[bank];
            const int grade = taps ? GetGrade(info.TotalTiming[bank] / static_cast<float>(taps)) : 0;
            if (JudgeLine(bank, *line, grade, ProcessingPos_)) HideJudgedCells(bank, *line, lineIndex);
        }
    }
}

void Step::HideJudgedCells(int bank, Line& line, int lineIndex) {
    // The line after this one, across a block boundary if need be, so that the long-note body that
    // follows a judged long-note line starts there.
    Line* next = nullptr;
    if (const Div* div = GetDiv(ProcessingPos_.block); div && lineIndex + 1 < LineCount(div)) {
        next = div->pLine[lineIndex + 1].get();
    } else if (const Div* following = GetDiv(ProcessingPos_.block + 1); following && LineCount(following) > 0) {
        next = following->pLine[0].get();
    }
    const int first = std::clamp(mStep->nNoteOffset, 0, 16);
    const int end = std::min(first + std::clamp(mStep->nNote, 0, 16), 16);
    for (int i = first; i < end; ++i) {
        Note* cell = line.slot(i);
        if (!cell || !(cell->Attr() & Attributes::bChecked) || cell->Bank() != bank) continue;
        if ((cell->Attr() & Attributes::bLong) && cell->Long() != Attributes::LongEnd && next) {
            Note* after = next->slot(i);
            if (after && after->Long() == Attributes::LongMiddle) after->set_Long(Attributes::LongMiddleFirst);
        }
        cell->hideNote();
    }
}

void Step::TrackRushPresses(uint16_t down) {
    // A rush counts as played when its pad was down at any step while it ran.
    for (int bank = 0; bank < 3; ++bank) {
        const auto now = static_cast<uint16_t>(down & mBmRush[bank]);
        mBmRushPressSum[bank] |= now;
        mPrevRushPress[bank] = now;
    }
}

}  // namespace ZEBMobileStepDLL
