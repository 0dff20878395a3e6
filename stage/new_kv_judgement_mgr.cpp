/*
 * Turns the driver's judgement of each running fixed step into signals. Judge emits the update
 * first, then reads the combo or miss run of chart row 3 from the same player and sends the count,
 * followed by its colour if that changed. The destructor and OnDestroy share Release, which gives
 * up the instance and drops the listeners.
 */
#include "stage/new_kv_judgement_mgr.h"

namespace stage {

using ZEBMobileStepDLL::NewKVPlayer;

namespace {
constexpr int kChartRow = 3;
// Counts below this are not shown; a combo above 3 is shown instead of the miss run.
constexpr int kShownFrom = 5;
constexpr int kComboFrom = 4;
constexpr float kComboGB = 1.0f;
constexpr float kMissRunGB = 0.3f;
}  // namespace

NewKVJudgementMgr::NewKVJudgementMgr() { SetIns(this); }

NewKVJudgementMgr::~NewKVJudgementMgr() { Release(); }

void NewKVJudgementMgr::OnDestroy() { Release(); }

void NewKVJudgementMgr::Release() {
    ClearIns(this);
    JudgementUpdatehandler.Clear();
    Colorhandler.Clear();
    ComboCounthandler.Clear();
}

void NewKVJudgementMgr::FixedUpdate() {
    if (stageState && stageState->IsRunning()) Judge();
}

void NewKVJudgementMgr::Judge() {
    if (!source || !source->Judge()) return;
    JudgementUpdatehandler.Emit();
    const NewKVPlayer& player = source->player();
    const int combo = player.State(kChartRow, NewKVPlayer::kCombo);
    // A combo of exactly 4 hides the miss run yet is below kShownFrom, so neither count nor colour
    // is sent.
    const bool isCombo = combo >= kComboFrom;
    const int shown = isCombo ? combo : player.State(kChartRow, NewKVPlayer::kMissRun);
    if (shown < kShownFrom) return;
    ComboCounthandler.Emit(shown);
    const float gb = isCombo ? kComboGB : kMissRunGB;
    if (gb != mColorGB) {
        mColorGB = gb;
        Colorhandler.Emit(engine::Color{1, gb, gb, 1});
    }
}

}  // namespace stage
