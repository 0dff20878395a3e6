// Where an object is on screen, as a finger would aim at it: the middle of its box collider (else its
// position) as seen by the frontmost active camera that draws its layer and has it inside its rectangle.
#pragma once

#include <optional>

#include "engine/core/vec.h"

namespace engine {

class Camera;
class GameObject;

struct ScreenPoint {
    Vec2 screen;  // pixels, origin at the top left
    const Camera* camera = nullptr;
};

// Nothing when the object is inactive or no camera shows that point of it.
std::optional<ScreenPoint> ScreenPointOf(GameObject& object);

}  // namespace engine
