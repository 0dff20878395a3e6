// The life gauge of the stage: feeds the last judgement of each judgement step to the life rule
// (ZEBMobileStepDLL::LifeGauge; the stage manager checks IsBreak), shows the life on a fill image with
// a cursor along it, and draws the song's progress bar every frame.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "chart/life_gauge.h"
#include "chart/play_setting.h"
#include "engine/core/signal.h"
#include "engine/core/single_instance.h"
#include "engine/render/fill_image.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "stage/judge_source.h"
#include "stage/music_progress.h"

namespace stage {

class NewKVGaugeMgr : public engine::Component, public engine::SingleInstance<NewKVGaugeMgr> {
public:
    // The cursor runs over ±485 stage units; x = fill × 970 − 485.
    static constexpr float kCursorSpan = 970;
    static constexpr float kCursorHalf = 485;

    // Background pulse table, indexed by how far a blink has faded.
    std::array<float, 6> gauge_table{1.0f, 0.6f, 0.3f, 0.1f, 0.0f, 0.0f};
    float mGaugeBlock = 61;
    // The scene's widgets; any may be missing.
    engine::FillImage* spGauge = nullptr;
    engine::GameObject* objGaugeCursor = nullptr;
    // The progress bar: its size's width is set, its height kept.
    engine::SpriteRenderer* timeBar = nullptr;
    int32_t maxTimeBarLength = 992;

    // Where the last judgement is read: the driver; unset, the dispatcher's driver.
    const JudgeSource* judgeSource = nullptr;
    // The song's progress; unset, the sound manager's stage music (when there is a sound manager).
    const MusicProgress* music = nullptr;
    // The vibrate option is read here when a miss is judged; unset, a miss never vibrates.
    const Data::PlaySetting* playSetting = nullptr;
    // Asked for the device vibration on a miss.
    std::function<void()> vibrate;

    NewKVGaugeMgr();
    ~NewKVGaugeMgr() override;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    int32_t LifeGauge() const { return mLife.Life(); }
    void set_LifeGauge(int32_t life) { mLife.set_Life(life); }
    int32_t nLimiteGuage() const { return mLife.Limit(); }
    // At every stage start; the level does not change the gauge.
    void Init(int level);
    // After each judgement step: the life moves by the last judgement.
    void JudgementUpdatehandler();

    bool IsWarning() const { return mLife.IsWarning(); }
    bool IsBreak() const { return mLife.IsBreak(); }
    bool IsMax() const { return mLife.IsMax(); }
    float GetValue() const { return mLife.Value(); }
    float GetBlockValue() const;
    float GetBlockValue(float block) const;
    // The background's fill for a pulse value `blink` in 0..1 (values outside count as its ends).
    float GetBgValue(float blink) const;

private:
    void ShowLife();
    void ShowProgress(const MusicProgress& progress);
    void Release();
    ZEBMobileStepDLL::LifeGauge mLife;
    engine::Connection subscription_;
};

}  // namespace stage
