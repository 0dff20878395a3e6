// GameResultMain: the result scene's controller. It starts the scene music, makes the result panel
// (ResultBG) and the next button (Next) from bundle "result" under the right parent, and runs the
// sequence of ResultSteps: the count-up, the best-score popups, the grade with its effect, the SSS
// reward, the reward and drop popups, the level-up popup with its event reward, and the next button.
// A popup or grade effect that cannot be made passes its step over; the sequence never waits for ever.
// Beside the next button a chip shows the play's mean timing error and opens the timing report; the
// report opens by itself when it has an offset to offer.
#pragma once

#include <functional>
#include <string>

#include "app/result/result_steps.h"
#include "engine/core/delayed_calls.h"
#include "engine/core/liveness.h"
#include "engine/core/signal.h"
#include "engine/core/single_instance.h"
#include "engine/core/vec.h"
#include "engine/scene/component.h"
#include "engine/scene/field.h"
#include "online/protocol/packets.h"

namespace app {

class ResultPopup;
class UIResultInfo;
class UINextButton;
class UITimingReport;

class GameResultMain final : public engine::Component, public engine::SingleInstance<GameResultMain> {
public:
    using STEP = ResultSteps::STEP;
    using Instantiate = std::function<engine::GameObject*(const std::string& bundle, const std::string& asset,
                                                          engine::GameObject* parent)>;
    // An object from a common bundle's template under `parent`, or null; set by the app root.
    static inline Instantiate instantiate;

    // Scene objects.
    engine::GameObject* leftParent = nullptr;
    engine::GameObject* centerParent = nullptr;
    engine::GameObject* rightParent = nullptr;
    engine::GameObject* gradeSprite = nullptr;  // SpriteRenderer
    engine::GameObject* rewardSlot0 = nullptr;
    engine::GameObject* rewardSlot1 = nullptr;
    engine::GameObject* dropSlot0 = nullptr;
    engine::GameObject* dropSlot1 = nullptr;
    engine::GameObject* effGradeS = nullptr;  // eff_Grade[0], the S grades
    engine::GameObject* effGradeA = nullptr;  // eff_Grade[1], the A grades
    engine::GameObject* timingParent = nullptr;  // where the timing report is made
    std::string musicBundle = "result";
    std::string music;
    // Seconds the grade step waits without an effect, and at most with one whose end never comes.
    float gradeWaitWithoutEffect = 1.0f;
    float gradeEffectLimit = 6.0f;

    // Advances the sequence and runs the step it reaches; also every popup's close action.
    void NextStep();
    // Runs the current step.
    void UpdateStep();
    // The level-up event's answer: its reward is granted and shown later with the pending rewards.
    void ReceivePK(const Data::RecvPacket& packet);
    // The grade effect's end event.
    void OnGradeEffectEnd();
    // Shows the timing report of the last play (made once); null when it cannot be had.
    UITimingReport* OpenTimingReport();

    STEP currentStep() const { return currentStep_; }
    UIResultInfo* resultInfo() const { return resultInfo_; }
    UINextButton* nextButton() const { return next_; }
    UITimingReport* timingReport() const { return timingReport_; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    static void DescribeFields(engine::FieldList<GameResultMain>& f) {
        f.Add("leftParent", &GameResultMain::leftParent);
        f.Add("centerParent", &GameResultMain::centerParent);
        f.Add("rightParent", &GameResultMain::rightParent);
        f.Add("gradeSprite", &GameResultMain::gradeSprite);
        f.Add("rewardSlot0", &GameResultMain::rewardSlot0);
        f.Add("rewardSlot1", &GameResultMain::rewardSlot1);
        f.Add("dropSlot0", &GameResultMain::dropSlot0);
        f.Add("dropSlot1", &GameResultMain::dropSlot1);
        f.Add("effGradeS", &GameResultMain::effGradeS);
        f.Add("effGradeA", &GameResultMain::effGradeA);
        f.Add("timingParent", &GameResultMain::timingParent);
        f.Add("musicBundle", &GameResultMain::musicBundle);
        f.Add("music", &GameResultMain::music);
        f.Add("gradeWaitWithoutEffect", &GameResultMain::gradeWaitWithoutEffect);
        f.Add("gradeEffectLimit", &GameResultMain::gradeEffectLimit);
        f.Method("NextStep", &GameResultMain::NextStep);
        f.Method("OnGradeEffectEnd", &GameResultMain::OnGradeEffectEnd);
    }

private:
    engine::GameObject* Make(const std::string& bundle, const std::string& asset, engine::GameObject* parent);
    // A popup of bundle "result", made once under the center parent; null when it cannot be had.
    ResultPopup* Popup(ResultPopup*& slot, const char* asset);
    // Shows a popup whose close runs NextStep, or passes the step over when there is none.
    void ShowPopup(ResultPopup* popup, bool hasValue, int value);
    void RunGrade();
    void ShowSlots(bool drops);
    void ShowNext();
    void PlaceParents();

    STEP currentStep_ = STEP::None;
    UIResultInfo* resultInfo_ = nullptr;
    UINextButton* next_ = nullptr;
    ResultPopup* myBest_ = nullptr;
    ResultPopup* worldBest_ = nullptr;
    ResultPopup* sssReward_ = nullptr;
    ResultPopup* reward_ = nullptr;
    ResultPopup* addReward_ = nullptr;
    ResultPopup* levelUp_ = nullptr;
    engine::GameObject* gradeEffect_ = nullptr;
    UITimingReport* timingReport_ = nullptr;
    engine::GameObject* timingChip_ = nullptr;  // Next/Timing
    engine::ScopedConnection timingChipClick_;
    bool offerAnswered_ = false;  // the report has been closed once: its offer is not made again
    engine::DelayedCall gradeWait_;
    engine::Vec2 placedFor_{-1, -1};
    engine::Liveness liveness_;
};

}  // namespace app
