#include "stage/display/new_kv_explosion.h"

#include "engine/scene/game_object.h"
#include "stage/display/display_refs.h"

namespace stage {

void NewKVExplosion::Awake() {
    if (auto* sprite = gameObject().GetComponent<engine::SpriteRenderer>()) sprite->set_enabled(false);
}

void NewKVExplosion::SetAniPlay() {
    mAnimator = DisplayRefs::Resolve(mAnimator, animObject_, gameObject());
    // Our animations cannot switch a renderer on, so the first play does it; the state's alpha fades it.
    if (auto* sprite = gameObject().GetComponent<engine::SpriteRenderer>()) sprite->set_enabled(true);
    if (mAnimator) mAnimator->Play(aniName);
}

}  // namespace stage
