// RewardSlotPair: the two reward slots of a result popup, side by side as the template places them;
// with one reward the second slot hides and the first moves to the middle of the two places.
#pragma once

#include "engine/core/vec.h"

namespace engine {
class GameObject;
}

namespace app {

class RewardSlotPair {
public:
    void Arrange(engine::GameObject* first, engine::GameObject* second, bool both);

private:
    bool kept_ = false;
    engine::Vec3 firstAt_{}, secondAt_{};
};

}  // namespace app
