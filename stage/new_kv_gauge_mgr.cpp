#include "stage/new_kv_gauge_mgr.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/transform.h"
#include "stage/new_kv_judgement_mgr.h"
#include "stage/sound_mgr.h"

namespace stage {

namespace {

// The stage music of the sound manager, for a gauge given no progress of its own.
class SoundMgrProgress final : public MusicProgress {
public:
    explicit SoundMgrProgress(const SoundMgr& sound) : sound_(sound) {}
    float NMusicTime() const override { return sound_.NMusicTime(); }
    float GetNMusicLength() const override { return sound_.GetNMusicLength(); }
    bool IsNMusicEnd() const override { return sound_.IsNMusicEnd(); }

private:
    const SoundMgr& sound_;
};
}  // namespace

NewKVGaugeMgr::NewKVGaugeMgr() {
    SetIns(this);
    // Empty until the stage starts it: a stage whose gauge was never started ends broken.
    mLife.set_Life(0);
}

NewKVGaugeMgr::~NewKVGaugeMgr() { Release(); }

void NewKVGaugeMgr::OnDestroy() { Release(); }

void NewKVGaugeMgr::Release() {
    ClearIns(this);
    subscription_.Disconnect();
}

void NewKVGaugeMgr::Start() {
    if (NewKVJudgementMgr::Ins())
        subscription_ = NewKVJudgementMgr::Ins()->JudgementUpdatehandler.Connect([this] { JudgementUpdatehandler(); });
    // A bar whose width is left to its sprite keeps the layout's full width.
    if (timeBar && timeBar->size().x > 0) maxTimeBarLength = static_cast<int32_t>(timeBar->size().x);
}

void NewKVGaugeMgr::Init(int /*level*/) {
    mLife.Reset();
    ShowLife();
}

void NewKVGaugeMgr::JudgementUpdatehandler() {
    const JudgeSource* source = judgeSource;
    if (!source && NewKVJudgementMgr::Ins()) source = NewKVJudgementMgr::Ins()->source;
    if (!source) return;
    const int32_t judgment = source->player().Judgment();
    mLife.Apply(judgment);
    if (judgment == ZEBMobileStepDLL::LifeGauge::kMiss && vibrate && playSetting && playSetting->IsVibrateMode())
        vibrate();
    ShowLife();
}

void NewKVGaugeMgr::ShowLife() {
    const float fill = GetValue();
    if (spGauge) spGauge->set_fill_amount(fill);
    if (objGaugeCursor) {
        auto& t = objGaugeCursor->transform();
        auto p = t.localPosition();
        p.x = fill * kCursorSpan - kCursorHalf;
        t.set_localPosition(p);
    }
}

float NewKVGaugeMgr::GetBlockValue() const {
    return std::clamp(mGaugeBlock * GetValue(), 0.0f, mGaugeBlock) / mGaugeBlock;
}

float NewKVGaugeMgr::GetBlockValue(float block) const { return std::clamp(block, 0.0f, mGaugeBlock) / mGaugeBlock; }

float NewKVGaugeMgr::GetBgValue(float blink) const {
    // The blink is clamped first so that the step cannot be negative when cast to size_t. A blink
    // of 1 gives entry 0 and no drop; 0.5 gives floor(2.95) = 2, table value 0.3 and a drop of
    // 0.07, so a life of 500 shows 0.43.
    const float step = std::floor((1.0f - std::clamp(blink, 0.0f, 1.0f)) * 59.0f / 10.0f);
    const size_t i = std::min(static_cast<size_t>(step), gauge_table.size() - 1);
    const float v = mGaugeBlock * (GetValue() - (1.0f - gauge_table[i]) / 10.0f);
    return std::clamp(v, 0.0f, mGaugeBlock) / mGaugeBlock;
}

void NewKVGaugeMgr::Update() {
    if (!timeBar) return;
    const SoundMgr* sound = SoundMgr::Ins();
    if (music) {
        ShowProgress(*music);
    } else if (sound) {
        ShowProgress(SoundMgrProgress(*sound));
    }
}

void NewKVGaugeMgr::ShowProgress(const MusicProgress& progress) {
    int32_t width = maxTimeBarLength;
    if (!progress.IsNMusicEnd()) {
        // Lengths under one second count as one, which avoids a division by zero. At 30 s of 120 s
        // the ratio is 0.25 and a 992-wide bar is drawn 248 wide; once the music has ended the
        // full width stays.
        const float ratio = progress.NMusicTime() / std::max(progress.GetNMusicLength(), 1.0f);
        // A position before the start (never reported, but not excluded) draws no bar.
        width = static_cast<int32_t>(std::clamp(ratio, 0.0f, 1.0f) * static_cast<float>(maxTimeBarLength));
    }
    auto size = timeBar->size();
    size.x = static_cast<float>(width);
    timeBar->set_size(size);
    // A sprite of width 0 would draw at its own pixel size: an empty bar is switched off instead.
    timeBar->set_enabled(width > 0);
}

}  // namespace stage
