#include "stage/display/new_kv_combo_number_script.h"

#include "engine/scene/game_object.h"
#include "stage/display/display_refs.h"

namespace stage {

void NewKVComboNumberScript::ResolveAnimator() {
    mAnimator = DisplayRefs::Resolve(mAnimator, animObject_, gameObject());
}

void NewKVComboNumberScript::Start() {
    ResolveAnimator();
    // Hidden until its first count; a display first switched on by a count keeps showing it.
    if (!shown_) gameObject().SetActive(false);
}

void NewKVComboNumberScript::ComboCountHandeler(int count) {
    // The combo can arrive before this display's first pass (it starts hidden and inactive).
    ResolveAnimator();
    shown_ = true;
    if (!gameObject().activeSelf()) gameObject().SetActive(true);
    SetNumber(count);
    if (mAnimator) mAnimator->Play("ComboNumber");
}

}  // namespace stage
