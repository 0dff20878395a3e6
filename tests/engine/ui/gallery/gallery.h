// The engine gallery: one of every widget and animation, built from gallery.json over an atlas that
// is drawn by code at start-up and loaded back as PNG + JSON.
#pragma once

#include <string>

#include "engine/core/result.h"
#include "engine/core/vec.h"
#include "engine/render/host.h"

namespace engine::gallery {

// Draws the atlas into `dir` (gallery_atlas.png and .json), registers the gallery's components,
// loads the atlas and instantiates the gallery. Returns the gallery's root.
Result<GameObject*> Build(Host& host, const std::string& dir);
// The screen point of an object's centre, through the gallery's camera.
Vec2 ScreenOf(Host& host, const std::string& path);
// Registers the engine's components and the gallery's own with a registry.
void RegisterComponents(ComponentRegistry& registry);

}  // namespace engine::gallery
