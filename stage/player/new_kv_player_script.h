// The chart player driver of the stage: loads the chosen chart from the song's chart bundle, sets up
// windows, speed and modifiers at stage start, moves chart time with the music clock once per fixed
// step, judges the pads on request and answers the note field's questions about lines and heights.
// It also plays the judgement sounds and fires the lane explosions.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "chart/new_kv_player.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/liveness.h"
#include "engine/core/single_instance.h"
#include "engine/scene/component.h"
#include "engine/scene/field.h"
#include "stage/chart_driver.h"
#include "stage/stage_services.h"

namespace stage {

class NewKVPlayerScript final : public engine::Component,
                                public ChartDriver,
                                public engine::SingleInstance<NewKVPlayerScript> {
public:
    // Its own instance, beside the ChartDriver one it also is.
    using engine::SingleInstance<NewKVPlayerScript>::Ins;
    using engine::SingleInstance<NewKVPlayerScript>::SetIns;
    using engine::SingleInstance<NewKVPlayerScript>::ClearIns;

    static constexpr int kEffClipCount = 7;
    // Clip 0-4: grades perfect1 … bad; 5: a miss (or any other grade); 6: a hold's start or end.
    static constexpr int kMissClip = 5;
    static constexpr int kHoldClip = 6;

    // Screen units per beat at HighSpeed 1.
    float TOKA_ARROW_Y = 120;
    // The file name of the loaded chart.
    std::string stepName;
    // Names of the judgement clips in the common bundle "stage"; a clip set by code is kept.
    std::vector<std::string> effClipNames{"judge0_perfect1", "judge1_perfect2", "judge2_great", "judge3_good",
                                          "judge4_bad",      "judge5_miss",     "judge6_hold"};
    std::array<engine::SharedClip, kEffClipCount> effClips{};
    // Lane explosion triggers, index = lane; empty slots do nothing.
    std::vector<std::function<void()>> mDelegateEffectObjFunc;
    // The last music time read, in seconds.
    float CurrentTime = 0;

    NewKVPlayerScript();
    ~NewKVPlayerScript() override;

    int ExecutionOrder() const override { return -100; }
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnDestroy() override;

    const std::string& Name() const { return stepName; }

    // Loading (new_kv_player_script_load.cpp).
    engine::Routine LoadStep() override;
    bool IsLoadStepSuccess() const override { return IsLoadStepSuccess_; }
    // The assets of the chart bundle (none when the bundle is missing): the chart of the chosen type and
    // level is loaded, then the stage is set up from it.
    void LoadedStepBundle(const std::optional<std::vector<ChartAsset>>& assets);
    bool LoadStep(const std::string& path);
    bool LoadStep(std::span<const uint8_t> bytes);
    bool LoadUserStep(const std::string& path);

    // Stage set-up.
    void CreateNote();
    void InitData();
    void ClearStage() override;
    void SetSpeed();
    float GetAutoVelocity() const;
    void SetUpdateMissDefence(std::function<void(int)> callback) override;

    // Judgement.
    bool Judge() override;
    const ZEBMobileStepDLL::NewKVPlayer& player() const override { return m_player; }
    ZEBMobileStepDLL::NewKVPlayer& mutable_player() { return m_player; }

    // Queries (new_kv_player_script_queries.cpp).
    float time() const { return m_player.msCurTime(); }
    int32_t Judgment() const { return m_player.Judgment(); }
    bool IsDouble() const override;
    int32_t StepNoteCount() const override;
    bool IsJudgmentUpdate() const { return m_player.IsJudgmentUpdate(); }
    int32_t PlayerState(int row, int column) const override { return m_player.State(row, column); }
    ZEBMobileStepDLL::Position PlayerCurrentPosition() const override { return m_player.CurPos(); }
    float PlayerBeat() const { return m_player.Beat(); }
    const ZEBMobileStepDLL::Line* GetNotes(int block, int line) const override;
    const ZEBMobileStepDLL::Note* GetNote(int block, int line, int split) const override;
    float GetBeatInBlock(int block, int line) const;
    float GetBlockBeat(int block, int line) const;
    float GetScreenY(int block, int line) const override;
    bool IsEndJudgement(const ZEBMobileStepDLL::Position& pos) const override;
    int32_t GetScoreWithBonus() const override;
    int32_t GetScoreWithBonus(int32_t score) const { return m_player.GetScoreWithBonus(score); }
    int32_t GetGrade() const { return m_player.GetGrade(); }
    int32_t GetBonusScore() const { return 0; }
    int32_t Level() const override { return m_player.Mode().Level; }
    TimingErrors TapTimingErrors() const override { return tapErrors_.Result(); }
    // The centre of base arrow group `num` for the loaded chart (640, or 430 / 850 for a double chart).
    float GetBaseArrowDrawX(int num) const;

    // Effects (new_kv_player_script_effects.cpp).
    void LinkExplosionEffecFunc();
    void ExplosionEffect(int index);
    void UpdateGradeEffect(int grade, int longType);
    // The clip UpdateGradeEffect plays for a grade and long-note kind; -1 for none.
    static int EffectClipIndex(int grade, int longType);

    static void DescribeFields(engine::FieldList<NewKVPlayerScript>& f) {
        f.Add("TOKA_ARROW_Y", &NewKVPlayerScript::TOKA_ARROW_Y);
        f.Add("stepName", &NewKVPlayerScript::stepName);
        f.Add("effClips", &NewKVPlayerScript::effClipNames);
        f.Method("LinkExplosionEffecFunc", &NewKVPlayerScript::LinkExplosionEffecFunc);
    }

private:
    void Release();
    void LoadEffClips();
    // Every load draws the random divisions (and lanes) of this stage from one fresh seed, so each
    // later InitData of the stage draws the same ones.
    void FixRandomSeed();

    ZEBMobileStepDLL::NewKVPlayer m_player;
    TimingErrorCounter tapErrors_;
    bool IsLoadStepSuccess_ = false;
    int linkFuncId_ = -1;
    // Expires with the component, so a load still waiting for its bundle knows not to touch it.
    engine::Liveness liveness_;
};

}  // namespace stage
