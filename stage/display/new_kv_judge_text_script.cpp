/*
 * Keeps the caption hidden until a judgement arrives: Start finds the renderer and animator and
 * connects to the judgement manager, and each signal then runs JudgeTextUpdate, which wakes the
 * object, swaps the sprite and replays the animation.
 */
#include "stage/display/new_kv_judge_text_script.h"

#include <array>

#include "engine/scene/game_object.h"
#include "stage/display/display_refs.h"
#include "stage/display/judgement_reader.h"
#include "stage/new_kv_judgement_mgr.h"

namespace stage {

namespace {
// Indexed by judgement code, so the order matters.
const std::array<const char*, 6> kCaptions{"grade_RBperfect", "grade_perfect", "grade_great",
                                           "grade_good",      "grade_bad",     "grade_miss"};
}  // namespace

std::string NewKVJudgeTextScript::SpriteName(int judgement) {
    // Code 5 gives "grade_miss"; -1 or 6 gives an empty string.
    if (judgement < 0 || judgement >= static_cast<int>(kCaptions.size())) return {};
    return kCaptions[static_cast<size_t>(judgement)];
}

void NewKVJudgeTextScript::Start() {
    mSprRenderer = DisplayRefs::Resolve(mSprRenderer, sprObject_, gameObject());
    mAnimator = DisplayRefs::Resolve(mAnimator, animObject_, gameObject());
    if (NewKVJudgementMgr::Ins())
        subscription_ = NewKVJudgementMgr::Ins()->JudgementUpdatehandler.Connect([this] { JudgeTextUpdate(); });
    // An update that ran before Start has set shown_, and its caption must not be hidden again.
    if (!shown_) gameObject().SetActive(false);
}

void NewKVJudgeTextScript::OnDestroy() { subscription_ = {}; }

void NewKVJudgeTextScript::JudgeTextUpdate() {
    shown_ = true;
    if (!gameObject().activeSelf()) gameObject().SetActive(true);
    if (mSprRenderer) {
        const std::string name = SpriteName(JudgementReader::Judgment());
        // An empty name would draw a plain rectangle; no caption shows nothing.
        mSprRenderer->set_enabled(!name.empty());
        mSprRenderer->set_sprite(name);
    }
    if (mAnimator) mAnimator->Play("JudgeText");
}

}  // namespace stage
