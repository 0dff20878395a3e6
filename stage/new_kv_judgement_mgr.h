// The judgement dispatcher of the stage: runs the driver's judgement once per fixed step while play
// runs and, when something was judged, tells the gauge and the judgement displays, then passes on the
// combo (or miss run) to show and its colour.
#pragma once

#include "engine/core/color.h"
#include "engine/core/signal.h"
#include "engine/core/single_instance.h"
#include "engine/scene/component.h"
#include "stage/judge_source.h"
#include "stage/stage_state.h"

namespace stage {

class NewKVJudgementMgr : public engine::Component, public engine::SingleInstance<NewKVJudgementMgr> {
public:
    // Told after every step that produced a judgement.
    engine::Signal<> JudgementUpdatehandler;
    // Told the colour of the count: white for a combo, red (1, 0.3, 0.3) for a miss run; only when it
    // changes.
    engine::Signal<engine::Color> Colorhandler;
    // Told the count to show, when it is at least 5.
    engine::Signal<int> ComboCounthandler;

    // Set by the stage when it builds the scene; without them nothing is judged.
    JudgeSource* source = nullptr;
    const StageState* stageState = nullptr;

    NewKVJudgementMgr();
    ~NewKVJudgementMgr() override;

    void FixedUpdate() override;
    void OnDestroy() override;

    void Judge();
    float ColorGB() const { return mColorGB; }

private:
    void Release();
    // Green and blue share of the last colour sent; 0 before any, so the first count sends its colour.
    float mColorGB = 0;
};

}  // namespace stage
