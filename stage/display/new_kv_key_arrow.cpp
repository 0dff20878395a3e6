/*
 * Plays the state named by aniName on an animator looked up on demand and kept once found.
 */
#include "stage/display/new_kv_key_arrow.h"

#include "engine/scene/game_object.h"
#include "stage/display/display_refs.h"

namespace stage {

void NewKVKeyArrow::SetAniPlay() {
    mAnimator = DisplayRefs::Resolve(mAnimator, animObject_, gameObject());
    if (mAnimator) mAnimator->Play(aniName);
}

}  // namespace stage
