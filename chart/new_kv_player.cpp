// Scoring of the chart player: turns line and arrow reports into counts, combo, score and grade.
#include "chart/new_kv_player.h"

#include <algorithm>
#include <cstdio>

#include "chart/saturating_cast.h"
#include "chart/sip_hash.h"

namespace ZEBMobileStepDLL {
namespace {

// Share of a perfect line that each judgement code is worth in the accuracy ratio.
constexpr float kJudgeWeight[6] = {1.0f, 0.95f, 0.7f, 0.3f, 0.1f, 0.0f};
// Indexed by judgement code. Codes 0 and 1 earn the same points and differ only in their accuracy
// weight.
constexpr int kBaseScore[6] = {1000, 1000, 500, 100, -200, -500};
constexpr float kMsPerFrame = 16.666666f;

bool ValidCell(int b, int c) { return b >= 0 && b < NewKVPlayer::kRows && c >= 0 && c < NewKVPlayer::kColumns; }

}  // namespace

NewKVPlayer::NewKVPlayer() { set_AddMiss(0); }

// Resets the modifier's windows and level, so set those afterwards. Miss-defence charges survive,
// and so does the old accuracy ratio, which GetGrade ignores until a unit is judged.
void NewKVPlayer::ClearForNewStage() {
    mMod.Clear();
    mStat = {};
    Judgment_ = -1;
    mBlockSpeed = mPrevBlockSpeed = mTargetBlockSpeed = 1;
}

// The block speed must be back at 1 before the mode speed copies it, hence ClearForNewStage comes
// first.
void NewKVPlayer::clearAll() {
    InitData();
    ClearForNewStage();
    HighSpeed_ = 1;
    mModeSpeed = mBlockSpeed;
    mModeSpeedExt = 1;
}

// The default 2.5 frames give about 41.67 ms for both widths. Later changes to the modifier take
// effect only when this is called again.
void NewKVPlayer::SetJudgeTiming() {
    Step::SetJudgeTiming(mMod.PerfectFrame * kMsPerFrame, mMod.Interval * kMsPerFrame, 5, 41.666664f);
}

int32_t NewKVPlayer::State(int row, int column) const { return ValidCell(row, column) ? mStat[row][column] : 0; }

std::string NewKVPlayer::MissDigest(int32_t count) const {
    const uint64_t digest = Utility::SipHash24(Utility::ProcessSipHashKey(), std::to_string(count));
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(digest));
    return text;
}

// Count and digest must change together: after a bare write to addMiss, JudgeLine would refuse to
// spend the charge.
void NewKVPlayer::set_AddMiss(int32_t v) {
    addMiss = v;
    missChecksum = MissDigest(v);
}

// Row 3 follows every bank, and the check on b keeps a direct call for row 3 from counting twice.
// The sum is widened first, so a full counter stays at its maximum.
void NewKVPlayer::IncCount(int b, int c) {
    if (!ValidCell(b, c)) return;
    mStat[b][c] = SaturateToInt32(int64_t{mStat[b][c]} + 1);
    if (b != 3) mStat[3][c] = SaturateToInt32(int64_t{mStat[3][c]} + 1);
}

void NewKVPlayer::IncCount(int b, int c, bool flag) {
    if (flag) IncCount(b, c);
    IncCount(b, c + 1);
}

// A deduction stops at zero in the bank and in the total separately, so the two can drift apart:
// with banks at 100 and 1000, taking 500 from the first leaves 0 and 1000, but a total of 600.
void NewKVPlayer::AddCount(int b, int c, int32_t value) {
    if (!ValidCell(b, c)) return;
    auto add = [&](int32_t& cell) {
        cell = SaturateToInt32(int64_t{cell} + value);
        if (value < 0 && cell < 0) cell = 0;
    };
    add(mStat[b][c]);
    if (b != 3) add(mStat[3][c]);
}

// The total is cleared whichever bank asks, so a break in one bank also ends the chart-wide combo.
void NewKVPlayer::ClearCount(int b, int c) {
    if (!ValidCell(b, c)) return;
    mStat[b][c] = 0;
    mStat[3][c] = 0;
}

// Column c + 1 must hold the peak of column c; the count is raised first so that the peak includes
// this step.
void NewKVPlayer::IncCombo(int b, int c) {
    if (!ValidCell(b, c + 1)) return;
    IncCount(b, c);
    mStat[b][c + 1] = std::max(mStat[b][c + 1], mStat[b][c]);
    mStat[3][c + 1] = std::max(mStat[3][c + 1], mStat[3][c]);
}

bool NewKVPlayer::JudgeLine(int Bank, Line& line, int Grade, const Position&) {
    // A charge turns any grade short of the best, a failure included, into the best.
    if (Grade != 0 && addMiss > 0 && MissDigest(addMiss) == missChecksum) {
        // The setter renews the digest for the lowered count, which keeps the next charge
        // spendable, and the callback then sees what is left.
        set_AddMiss(addMiss - 1);
        if (onUpdateMissDefence) onUpdateMissDefence(addMiss);
        Grade = 0;
    }
    temp_LongNote.fill(false);

    // An offset of 5 with 5 notes scans lanes 5 to 9. Lanes past the line's end come back as null
    // cells and are skipped.
    const int first = std::clamp(mStep->nNoteOffset, 0, 16);
    const int end = std::min(first + std::clamp(mStep->nNote, 0, 16), 16);
    int taps = 0, holds = 0, altSkins = 0;
    bool visible = false, allNoMiss = true;
    for (int i = first; i < end; ++i) {
        const Note* cell = line.slot(i);
        if (!cell) continue;
        const uint8_t a = cell->Attr();
        if (cell->Type() != Attributes::Normal || cell->Bank() != Bank) continue;
        // Cells whose judge bits are exactly NoJudge add nothing to the counts, yet can still
        // explode below.
        if ((a & Attributes::JudgeMask) != Attributes::NoJudge) {
            if (cell->Param() > 2) ++altSkins;
            if (!cell->IsTap() && !(a & Attributes::bNoRush)) continue;  // rush cells are judged at their tail
            if (a & Attributes::bNoRush) {
                ++holds;
                // LongNote has five entries, so hold tracking covers only lanes 0 to 4 of a chart
                // that starts at lane 0.
                if (mStep->nNoteOffset == 0 && i <= 4) {
                    if (Grade == 0) {
                        temp_LongNote[i] = true;
                    } else if (onUpdateGradeEffect) {
                        onUpdateGradeEffect(Grade, 0);
                    }
                }
            } else {
                ++taps;
                if (onUpdateGradeEffect) onUpdateGradeEffect(Grade, 0);
            }
            // One visible arrow makes the line visible, and one arrow that may be missed ends its
            // exemption. With no judged arrow the line passes as hidden and exempt.
            visible = visible || cell->IsVisible();
            allNoMiss = allNoMiss && (a & Attributes::bNoMiss);
        }
        // Only arrows that were hit explode, and only on a line that did not fail.
        if (Grade >= 0 && Grade <= 2 && (a & Attributes::bChecked) && onExplosionEffect) onExplosionEffect(i);
    }

    // LongNote remembers which lanes were held on the previous judged line. A lane held for three
    // lines at grade 0 and then dropped reports kinds 1, 2, 2 and 3.
    if (mStep->nNoteOffset == 0) {
        for (int i = 0; i < 5; ++i) {
            const bool now = temp_LongNote[i], before = LongNote[i];
            if (now && before) {
                if (onUpdateGradeEffect) onUpdateGradeEffect(Grade, 2);
            } else if (now) {
                LongNote[i] = true;
                if (onUpdateGradeEffect) onUpdateGradeEffect(Grade, 1);
            } else if (before) {
                LongNote[i] = false;
                if (onUpdateGradeEffect) onUpdateGradeEffect(Grade, 3);
            }
        }
    }
    return JudgeUnit(Bank, Grade, visible, allNoMiss, taps, holds, altSkins);
}

bool NewKVPlayer::JudgeNote(int Bank, int, Note* cell, int Grade) {
    if (!cell) {
        // A report without a cell scores only at grade 0, as one visible hold.
        if (Grade == 0) JudgeUnit(Bank, 0, true, true, 0, 1, 0);
        return false;
    }
    const uint8_t a = cell->Attr();
    const bool tap = cell->IsTap();
    const bool hold = (a & Attributes::bNoRush) != 0;
    if (tap || hold) {
        if (!mMod.bJudgeByNote) return false;
        return JudgeUnit(Bank, Grade, cell->IsVisible(), (a & Attributes::bNoMiss) != 0, tap ? 1 : 0, hold ? 1 : 0,
                         cell->Param() / 3);
    }
    // A rush cell: reported only when its rush passed without a press.
    if (Grade < 0) {
        // The unit is counted before post-processing because the accuracy ratio divides by it. The
        // long flag makes this miss cost 300 points instead of 500.
        IncCount(Bank, kJudgedUnits);
        Judgment_ = 5;
        IsJudgmentUpdate_ = true;
        if (onJudgment) onJudgment(5);
        JudgeStep_PostProcess(Bank, 5, 1, true, 1.0f);
    }
    return false;
}

// Returns true for grades 0 to 2 and for exempt failures, false for grades 3 and up and for other
// failures.
bool NewKVPlayer::JudgeUnit(int Bank, int Grade, bool bVisible, bool bNoMiss, int NoteCount, int LongNoteCount,
                            int AltSkinCount) {
    const bool hiddenExempt = bNoMiss && !bVisible;
    if (hiddenExempt) {
        if (Grade >= 0) IncCount(Bank, kHiddenExemptPassed);
        IncCount(Bank, kHiddenExempt);
    }
    if (NoteCount == 0 && Grade >= 0) IncCount(Bank, kUnitsWithoutTaps);
    // A hidden exempt failure leaves before the unit count; a visible one is counted but changes
    // no combo or score. It still weighs on accuracy: perfect, exempt failure, perfect gives 2/3.
    if (Grade < 0 && hiddenExempt) return true;
    IncCount(Bank, kJudgedUnits);
    if (Grade < 0 && bNoMiss) return true;

    const int j = Grade < 0 ? 5 : Grade;
    IsJudgmentUpdate_ = true;
    Judgment_ = j;
    if (onJudgment) onJudgment(j);
    // A unit without arrows (never built by the judge, but possible for a caller) has no skin share.
    const int arrows = NoteCount + LongNoteCount;
    // One alternate-skin arrow among four with a score factor of 0.2 gives 1.05.
    const float factor =
        arrows > 0 ? static_cast<float>(AltSkinCount) / static_cast<float>(arrows) * mMod.AltSkinScoreFactor + 1.0f
                   : 1.0f;
    JudgeStep_PostProcess(Bank, j, NoteCount * LongNoteCount, NoteCount != 0, factor);
    return Grade < 3;
}

// Callers must already have counted the unit in kJudgedUnits. A code outside 0-5 changes no counts
// and only refreshes the ratio.
void NewKVPlayer::JudgeStep_PostProcess(int Bank, int Judgment, int NoteCount, bool bJudgeLong, float factor) {
    if (Judgment >= 0 && Judgment <= 5) {
        IncCount(Bank, Judgment);
        switch (Judgment) {
            case 0:
            case 1:
            case 2:
                IncCombo(Bank, kCombo);
                ClearCount(Bank, kMissRun);
                break;
            case 3:  // a good neither grows nor breaks the combo
                ClearCount(Bank, kMissRun);
                break;
            case 4:
                ClearCombo(Bank, kCombo);
                ClearCount(Bank, kMissRun);
                break;
            default:
                ClearCombo(Bank, kCombo);
                IncCombo(Bank, kMissRun);
                break;
        }
        // Read after the combo update, so the 51st hit in a row is the first to earn the combo
        // bonus.
        const int combo = State(Bank, kCombo);
        AddCount(Bank, kScore, TruncToInt(static_cast<float>(GetScore(Judgment, combo, NoteCount, bJudgeLong)) * factor));
    }
    const int32_t units = mStat[3][kJudgedUnits];
    if (units == 0) {
        mScoreJudge = 1;
        return;
    }
    // Eight units of code 0, one of code 2 and one of code 5 give 8.7 / 10 = 0.87, which is grade
    // index 5.
    float weighted = 0;
    for (int k = 0; k < 6; ++k) weighted += kJudgeWeight[k] * static_cast<float>(mStat[3][k]);
    mScoreJudge = weighted / static_cast<float>(units);
}

// Code 0 at combo 60 is worth 2000, or 3000 when NoteNum is 3 and 4000 above that. Codes 3 to 5
// get neither combo nor size bonus.
int32_t NewKVPlayer::GetScore(int Judgment, int Combo, int NoteNum, bool IsLongNote) {
    if (Judgment < 0 || Judgment > 5) return 0;
    if (Judgment == 5 && IsLongNote) return -300;
    int s = kBaseScore[Judgment];
    if (Judgment >= 3) return s;
    if (Combo > 50) s += 1000;
    if (NoteNum > 3) return 2 * s;
    if (NoteNum == 3) return TruncToInt(static_cast<float>(s) * 1.5f);
    return s;
}

int32_t NewKVPlayer::GetGrade() const {
    if (mStat[3][kJudgedUnits] == 0) return 9;
    // Thresholds must stay in descending order, since the first one reached wins. Index 0 needs a
    // ratio of exactly 1.
    for (int i = 0; i < 10; ++i) {
        if (mScoreJudge >= GradeRateTable[i]) return i;
    }
    return 9;
}

// The multipliers come before the flat bonus, so the bonus is not scaled: 1,000,000 on a double
// chart at level 15 becomes 1,200,000, then 1,800,000, and grade index 1 makes it 1,950,000.
int32_t NewKVPlayer::GetScoreWithBonus(int32_t score) const {
    int32_t s = score;
    if (mStep && mStep->nNote >= 10) s = TruncToInt(static_cast<double>(s) * 1.2);
    s = TruncToInt(static_cast<float>(GetLevelBonusScoreX10()) / 10.0f * static_cast<float>(s));
    switch (GetGrade()) {
        case 0: return SaturateToInt32(int64_t{s} + 300000);
        case 1: return SaturateToInt32(int64_t{s} + 150000);
        case 2: return SaturateToInt32(int64_t{s} + 100000);
        default: return s;
    }
}

}  // namespace ZEBMobileStepDLL
