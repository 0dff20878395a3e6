// An orthographic camera over a design space: `design_height` world units fill the view vertically
// (720 for the stage, 1080 for the UI), centred on the camera's position, looking along +z with y up.
// With `aspect` set the view keeps that width/height ratio and is letterboxed (or pillarboxed) inside
// the screen; with aspect 0 it fills the screen and its width follows the screen's shape.
// `design_min_width` (0: none) keeps that many units of width in view: on a screen narrower than
// design_min_width / design_height (a portrait window under a UI laid out for 1080 units of height)
// the width is fitted instead, and the view grows taller than design_height.
//
// Conventions, used by every conversion: screen points are pixels of the render output, origin at the
// top left, y down (as SDL reports touches); viewport points run 0..1 across the camera's rectangle,
// origin at the bottom left, y up. The z of a world->screen result is the distance in front of the camera.
#pragma once

#include <cstdint>

#include "engine/core/color.h"
#include "engine/core/matrix.h"
#include "engine/scene/component.h"
#include "engine/scene/field.h"
#include "engine/scene/layers.h"
#include "engine/scene/ray.h"

namespace engine {

struct PixelRect {
    float x = 0, y = 0, w = 0, h = 0;
};

class Camera : public Component {
public:
    float design_height = 720;
    float design_min_width = 0;
    float aspect = 0;
    float near_clip = 0.3f;
    float far_clip = 1000;
    int depth = 0;                              // cameras draw in ascending depth
    uint32_t culling_mask = Layers::kEverything;
    bool clear = false;                         // clear its rectangle before drawing
    Color clear_color{0, 0, 0, 1};

    static void DescribeFields(FieldList<Camera>& f);

    // The camera's rectangle on screen, in pixels.
    PixelRect pixelRect() const;
    // The world units the camera's rectangle spans across and up.
    float ViewWidth() const;
    float ViewHeight() const;
    // NaN in both coordinates when the camera's rectangle is empty (a zero-sized window).
    Vec2 ScreenToViewport(Vec2 screen) const;
    Vec2 ViewportToScreen(Vec2 viewport) const;
    // `viewport.z` / `screen.z` is the distance in front of the camera.
    Vec3 ViewportToWorld(Vec3 viewport) const;
    Vec3 ScreenToWorld(Vec3 screen) const;
    Vec3 WorldToScreen(Vec3 world) const;
    Vec3 WorldToViewport(Vec3 world) const;
    // From the near plane, straight ahead; ray casts reach (far_clip - near_clip) along it.
    Ray ScreenPointToRay(Vec2 screen) const;
    // World -> view space (x right, y up, z ahead, in world units).
    Matrix WorldToView() const;
    // World -> screen pixels (z = distance ahead), for drawing.
    Matrix WorldToScreenMatrix() const;

private:
    Status SetCullingLayers(const std::vector<std::string>& names);
    std::vector<std::string> CullingLayers() const;
};

}  // namespace engine
