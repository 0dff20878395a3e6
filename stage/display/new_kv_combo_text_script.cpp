/*
 * Drives the combo caption from two signals of the judgement manager: a count shows it and plays
 * its animation, a colour tints it. Start finds the sprite and animator and subscribes; OnDestroy
 * ends both subscriptions, whose callbacks hold a pointer to this component.
 */
#include "stage/display/new_kv_combo_text_script.h"

#include "engine/scene/game_object.h"
#include "stage/display/display_refs.h"
#include "stage/new_kv_judgement_mgr.h"

namespace stage {

void NewKVComboTextScript::Start() {
    mSpriteRenderer = DisplayRefs::Resolve(mSpriteRenderer, sprObject_, gameObject());
    mAnimator = DisplayRefs::Resolve(mAnimator, animObject_, gameObject());
    if (NewKVJudgementMgr* mgr = NewKVJudgementMgr::Ins()) {
        colorSubscription_ = mgr->Colorhandler.Connect([this](engine::Color c) { Colorhandler(c); });
        countSubscription_ = mgr->ComboCounthandler.Connect([this](int n) { ComboCountHandeler(n); });
    }
    // If a count has already shown the caption before Start runs, hiding it here would lose that
    // count.
    if (!shown_) gameObject().SetActive(false);
}

void NewKVComboTextScript::OnDestroy() {
    colorSubscription_ = {};
    countSubscription_ = {};
}

void NewKVComboTextScript::Colorhandler(engine::Color color) {
    if (!mSpriteRenderer) return;
    // The tint only: the caption's animation owns its alpha.
    mSpriteRenderer->color.r = color.r;
    mSpriteRenderer->color.g = color.g;
    mSpriteRenderer->color.b = color.b;
}

void NewKVComboTextScript::ComboCountHandeler(int /*count*/) {
    shown_ = true;
    // The object is activated before its animation is played, since Start may have left it
    // inactive.
    if (!gameObject().activeSelf()) gameObject().SetActive(true);
    if (mAnimator) mAnimator->Play("ComboText");
}

}  // namespace stage
