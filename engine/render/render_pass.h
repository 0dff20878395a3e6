// Draws a world: every active camera in ascending depth, each over its own (letterboxed) rectangle,
// its drawables sorted by panel depth, distance (far first), order and tree order.
#pragma once

#include "engine/core/color.h"

namespace engine {

class World;
class RenderDevice;

struct RenderPassStats {
    int cameras = 0;
    int drawables = 0;
};

RenderPassStats RenderWorld(World& world, RenderDevice& device, Color background = {0, 0, 0, 1});

}  // namespace engine
