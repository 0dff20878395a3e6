// The chart player the game plays with: the judgement reports of Step become a judgement per line,
// counts, combo, miss run, score, accuracy ratio and grade index; it also spends miss-defence charges
// and holds the scroll speed and the lane rearrangements of the chart.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "chart/game_modifier.h"
#include "chart/step.h"

namespace ZEBMobileStepDLL {

using VoidDelegateIntInt = std::function<void(int, int)>;
using VoidDelegateInt = std::function<void(int)>;

class NewKVPlayer : public Step {
public:
    // Stat table: rows 0-2 are the banks, row 3 the whole chart.
    static constexpr int kRows = 4;
    static constexpr int kColumns = 35;
    // Columns of the stat table (0-5 are the counts of judgement codes 0-5).
    static constexpr int kScore = 14;
    static constexpr int kJudgedUnits = 15;
    static constexpr int kUnitsWithoutTaps = 16;
    static constexpr int kCombo = 19;
    static constexpr int kBestCombo = 20;
    static constexpr int kMissRun = 21;
    static constexpr int kLongestMissRun = 22;
    static constexpr int kHiddenExemptPassed = 33;
    static constexpr int kHiddenExempt = 34;

    static constexpr float SPD_INC = 0.05f;

    NewKVPlayer();

    // Told the grade (or judgement code) and the long-note kind (0 arrow, 1 hold start, 2 hold
    // continues, 3 hold end) of judged arrows; may be unset.
    VoidDelegateIntInt onUpdateGradeEffect;
    // Told the remaining charges after a miss-defence charge was spent; may be unset.
    VoidDelegateInt onUpdateMissDefence;
    // Asked for the explosion of a lane whose arrow was judged well; may be unset.
    VoidDelegateInt onExplosionEffect;
    // Told every judgement code as it is produced (several can fall in one step, while Judgment()
    // keeps only the last); may be unset.
    VoidDelegateInt onJudgment;

    // Stage start and reset.
    void ClearForNewStage();
    void clearAll();
    // The windows from the modifier's frame counts.
    using Step::SetJudgeTiming;
    void SetJudgeTiming();

    int32_t State(int row, int column) const;
    bool IsJudgmentUpdate() const { return IsJudgmentUpdate_; }
    void set_IsJudgmentUpdate(bool v) { IsJudgmentUpdate_ = v; }
    int32_t Judgment() const { return Judgment_; }
    void set_Judgment(int32_t v) { Judgment_ = v; }
    int32_t AddMiss() const { return addMiss; }
    // Stores the charges and a digest of them; a charge is spent only while the digest still matches.
    void set_AddMiss(int32_t v);
    float ScoreJudge() const { return mScoreJudge; }
    GameModifier& Mode() { return mMod; }
    const GameModifier& Mode() const { return mMod; }
    const std::array<bool, 5>& LongNotes() const { return LongNote; }

    // Grade index 0-9 of the accuracy ratio (9 before any judgement).
    using Step::GetGrade;
    int32_t GetGrade() const;
    static int32_t GetScore(int Judgment, int Combo, int NoteNum, bool IsLongNote);
    // The score sent to the server: double charts and levels above 10 raise it, grade indexes 0-2 add
    // a bonus.
    int32_t GetScoreWithBonus(int32_t score) const;
    int32_t GetLevelBonusScoreX10() const { return mMod.Level > 10 ? mMod.Level : 10; }

    // Speed (new_kv_player_speed.cpp).
    float HighSpeed() const { return HighSpeed_; }
    void set_HighSpeed(float v) { HighSpeed_ = v; }
    float ModeSpeed() const { return mModeSpeed; }
    float ModeSpeedExt() const { return mModeSpeedExt; }
    float BlockSpeed() const { return mBlockSpeed; }
    void SetDefaultHighSpeed(float s);
    void SetSpeed(float s);
    // Once per rendered frame: HighSpeed moves towards the mode speed by at most SPD_INC.
    void SpeedProc();
    // Once per fixed step after the time update: follows the speed of the current division.
    void DrawStep();

    // Lane rearrangements of the loaded chart, in place (new_kv_player_lanes.cpp). Randomize draws
    // from the seed set with SetRandomSeed when there is one.
    void Randomize();
    void Mirror();

protected:
    bool JudgeNote(int bank, int index, Note* cell, int grade) override;
    bool JudgeLine(int bank, Line& line, int grade, const Position& processingPos) override;

    bool JudgeUnit(int Bank, int Grade, bool bVisible, bool bNoMiss, int NoteCount, int LongNoteCount,
                   int AltSkinCount);
    void JudgeStep_PostProcess(int Bank, int Judgment, int NoteCount, bool bJudgeLong, float factor);
    void IncCount(int b, int c);
    void IncCount(int b, int c, bool flag);
    void AddCount(int b, int c, int32_t value);
    void ClearCount(int b, int c);
    void ClearCombo(int b, int c) { ClearCount(b, c); }
    void IncCombo(int b, int c);
    std::string MissDigest(int32_t count) const;

    std::array<std::array<int32_t, kColumns>, kRows> mStat{};
    bool IsJudgmentUpdate_ = false;
    int32_t Judgment_ = -1;
    int32_t addMiss = 0;
    std::string missChecksum;
    float mScoreJudge = 1;
    std::array<bool, 5> LongNote{};
    std::array<bool, 5> temp_LongNote{};
    GameModifier mMod;
    std::array<float, 10> GradeRateTable{1.0f, 0.99f, 0.97f, 0.95f, 0.90f, 0.85f, 0.80f, 0.75f, 0.70f, -65536.0f};

    float HighSpeed_ = 1;
    float mModeSpeed = 1;
    float mModeSpeedExt = 1;
    float mBlockSpeed = 1;
    float mPrevBlockSpeed = 1;
    float mTargetBlockSpeed = 1;
};

}  // namespace ZEBMobileStepDLL
