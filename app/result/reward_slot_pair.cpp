// Two reward slots side by side.
#include "app/result/reward_slot_pair.h"

#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

namespace app {

void RewardSlotPair::Arrange(engine::GameObject* first, engine::GameObject* second, bool both) {
    if (!first || !second) {
        if (second) second->SetActive(both);
        return;
    }
    if (!kept_) {
        // The template's places; later calls move the first slot between them.
        firstAt_ = first->transform().localPosition();
        secondAt_ = second->transform().localPosition();
        kept_ = true;
    }
    first->SetActive(true);
    second->SetActive(both);
    first->transform().set_localPosition(both ? firstAt_
                                              : engine::Vec3{(firstAt_.x + secondAt_.x) / 2, (firstAt_.y + secondAt_.y) / 2, firstAt_.z});
}

}  // namespace app
