// The hit explosion of one lane.
#include "stage/notefield/new_explosion.h"

#include "engine/scene/game_object.h"

namespace stage {

void NewExplosion::SetAniPlay() {
    if (!mAnimator) mAnimator = GetComponent<engine::Animator>();
    if (mAnimator) mAnimator->Play(kState, 0);
}

}  // namespace stage
