// The chart player: owns the loaded chart and maps chart time onto it (which block, division and line
// are current, and which alternative division each block plays), and judges the pads against the lines
// around the current time (the judgement half lives in step_judge.cpp).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "chart/chart_error.h"
#include "chart/judge_info.h"
#include "chart/position.h"
#include "chart/step_t.h"

namespace ZEBMobileStepDLL {

class Step {
public:
    static constexpr int kJudgeRingSize = 4096;

    Step();
    virtual ~Step() = default;
    Step(const Step&) = delete;
    Step& operator=(const Step&) = delete;

    // Loading. Both forms drop the current chart first and return InitData()'s result: false exactly
    // when no chart was built; LoadError() then says why.
    bool Load(std::span<const uint8_t> data);
    bool Load(const std::string& fileName);
    void Unload();
    const ChartError& LoadError() const { return mLoadError; }
    // Reads a user step text file into the player with the player's custom gap. Unlike Load it does
    // not run InitData: the caller does that before play.
    bool LoadUserStep(const std::string& path);

    // The loaded chart, or null.
    Step_t* step() { return mStep.get(); }
    const Step_t* step() const { return mStep.get(); }
    int32_t Pitch() const { return mPitch; }
    const std::vector<uint8_t>& Aux() const { return mAux; }

    // Resets the timeline and the judgement state for the loaded chart and draws the random divisions.
    bool InitData();
    // Seeds the generator of the random divisions for the following InitData calls; without a seed
    // each InitData draws from the clock.
    void SetRandomSeed(uint64_t seed) { mRandomSeed = seed; }

    Block* GetBlock(int block);
    int GetDivIndex(int block) const;
    Div* GetDiv(int block) const;
    static float DivEndTime(const Div* div);
    // The first block whose active division ends after `ms`, searched from `hint`; the last block when
    // `ms` lies past the end of the chart.
    int GetBlock(float ms, int hint) const;
    int GetLine(float ms, int block) const;
    static int GetEndLine(float ms, const Div& div);

    // Advances the time (it never moves backwards) and recomputes the current position.
    void SetCurrentTime(float ms);
    void SetDivision(int block, int div);
    // Recomputes Beat from the current time and position; the driver calls it after each time update.
    void UpdateBeat();

    float msCurTime() const { return msCurTime_; }
    float msCustomGap() const { return msCustomGap_; }
    void set_msCustomGap(float v) { msCustomGap_ = v; }
    const Position& CurPos() const { return mCurPos; }
    const Position& PrevPos() const { return mPrevPos; }
    float Beat() const { return Beat_; }
    void set_Beat(float v) { Beat_ = v; }
    const Position& ProcessingPos() const { return ProcessingPos_; }
    const std::vector<int32_t>& DivTbl() const { return mDivTbl; }

    // Judgement.
    // Stores the windows: `Perfect` is the half width of the best grade, each further grade is
    // `Interval` wide, `Delay` forgives late hits; the window reaches from -(w + Delay) to w around the
    // current time, w = (nGrade - 1) × Interval + Perfect.
    void SetJudgeTiming(float Perfect, float Interval, int32_t nGrade, float Delay);
    const JudgeTiming& Timing() const { return mTiming; }
    // The grade (0 best) of a non-negative timing error in ms.
    int32_t GetGrade(float ms) const;
    // One judgement step: `bmPressed` has a bit per pad that went down in this step, `bmHold` a bit per
    // pad that is down (pressed or held).
    void Judge(uint16_t bmPressed, uint16_t bmHold);
    // Index of the lowest set bit of a lane mask; -1 for an empty mask.
    static int32_t GetIndex(uint32_t mask);
    void set_ForceSingleBank(bool v) { mForceSingleBank = v; }
    // Told of each tap as it is judged: its signed error in ms, tap time minus line time (positive:
    // late), before the late forgiveness and the grade windows are applied.
    void set_onTapError(std::function<void(float)> f) { onTapError_ = std::move(f); }
    const JudgeInfo& JudgeInfoAt(int index) const { return mJudgeInfo[static_cast<size_t>(index) % kJudgeRingSize]; }
    Position JudgeStartPos() const { return mJudgeStartPos; }
    Position JudgeEndPos() const { return mJudgeEndPos; }

protected:
    // The judges that Judge reports to; a subclass turns the reports into a score. `grade` is 0-4, or -1
    // for a failure. A true result of JudgeNote, JudgeItem or JudgeSpecial hides the reported cell; a
    // true result of JudgeLine hides the line's judged cells of that bank.
    virtual bool JudgeNote(int bank, int index, Note* cell, int grade);
    virtual bool JudgeItem(int index, int param, int grade);
    virtual bool JudgeSpecial(int index, int param, int grade);
    virtual bool JudgeLine(int bank, Line& line, int grade, const Position& processingPos);

    int BlockCount() const { return mStep ? static_cast<int>(mStep->pBlock.size()) : 0; }
    // Lines of a division that can be indexed (nLine bounded by the line list).
    static int LineCount(const Div* div) {
        if (!div) return 0;
        const int listed = static_cast<int>(div->pLine.size());
        return div->nLine < 0 ? 0 : (div->nLine < listed ? div->nLine : listed);
    }

private:
    // Parts of Judge (step_judge.cpp).
    uint16_t LaneMask() const;
    void RegisterLine(const Div& div, int lineIndex, JudgeInfo& info);
    void ExpireLine(Line& line, const JudgeInfo& info);
    void MatchLine(Div& div, int lineIndex, JudgeInfo& info, uint16_t& bmPressed, uint16_t& bmHold);
    void HideJudgedCells(int bank, Line& line, int lineIndex);
    void TrackRushPresses(uint16_t down);

protected:
    // Timeline.
    std::unique_ptr<Step_t> mStep;
    std::vector<int32_t> mDivTbl;
    float msCurTime_ = 0;
    float msCustomGap_ = 0;
    Position mCurPos;
    Position mPrevPos;
    float Beat_ = 0;

    // Judgement state (worked on by the judgement half).
    bool mForceSingleBank = false;
    Position mJudgeStartPos;
    Position mJudgeEndPos;
    Position ProcessingPos_;
    int32_t iBuffer = 0;
    std::vector<JudgeInfo> mJudgeInfo;
    std::function<void(float)> onTapError_;
    std::array<uint16_t, 4> mPrevRushPress{};
    std::array<uint16_t, 4> mBmRushPressSum{};
    std::array<uint16_t, 4> mBmRush{};
    JudgeTiming mTiming;

    // Loader outputs.
    int32_t mPitch = 0;
    std::vector<uint8_t> mAux;
    ChartError mLoadError;
    std::optional<uint64_t> mRandomSeed;
};

}  // namespace ZEBMobileStepDLL
