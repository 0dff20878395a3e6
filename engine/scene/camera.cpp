// Camera rectangles and point conversions.
#include "engine/scene/camera.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/scene/box_collider.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace engine {

// Computes an orthographic camera's screen rectangle, view size and point conversions, and
// translates layer masks to and from layer names for cameras and box colliders. The conversions
// build on one another: pixelRect follows from the screen size and aspect, the view size follows
// from that rectangle, and viewport coordinates link screen pixels to world points. Nothing is
// cached, so a call reflects the screen size, fields and transform of that moment.
void Camera::DescribeFields(FieldList<Camera>& f) {
    f.Add("design_height", &Camera::design_height);
    f.Add("design_min_width", &Camera::design_min_width);
    f.Add("aspect", &Camera::aspect);
    f.Add("near", &Camera::near_clip);
    f.Add("far", &Camera::far_clip);
    f.Add("depth", &Camera::depth);
    f.Add("culling_layers", &Camera::CullingLayers, &Camera::SetCullingLayers);
    f.Add("clear", &Camera::clear);
    f.Add("clear_color", &Camera::clear_color);
}

// The mask is built in a local and stored after the last name resolves, so an unknown name leaves
// culling_mask unchanged. An empty list gives a mask of 0. Names after "Everything" are still
// checked.
Status Camera::SetCullingLayers(const std::vector<std::string>& names) {
    uint32_t mask = 0;
    for (const auto& n : names) {
        if (n == "Everything") {
            mask = Layers::kEverything;
            continue;
        }
        const int layer = Layers::NameToLayer(n);
        if (layer < 0) return Error{"unknown layer '" + n + "'"};
        mask |= Layers::MaskOf(layer);
    }
    culling_mask = mask;
    return {};
}

std::vector<std::string> Camera::CullingLayers() const {
    if (culling_mask == Layers::kEverything) return {"Everything"};
    std::vector<std::string> out;
    for (int i = 0; i < Layers::kCount; ++i)
        if (culling_mask & Layers::MaskOf(i)) out.push_back(Layers::LayerToName(i));
    return out;
}

std::vector<std::string> BoxCollider::TriggerLayers() const {
    if (trigger_mask == Layers::kEverything) return {"Everything"};
    std::vector<std::string> out;
    for (int i = 0; i < Layers::kCount; ++i)
        if (trigger_mask & Layers::MaskOf(i)) out.push_back(Layers::LayerToName(i));
    return out;
}

// Follows the same rules as Camera::SetCullingLayers: trigger_mask changes only if every name is
// known.
Status BoxCollider::SetTriggerLayers(const std::vector<std::string>& names) {
    uint32_t mask = 0;
    for (const auto& n : names) {
        if (n == "Everything") {
            mask = Layers::kEverything;
            continue;
        }
        const int layer = Layers::NameToLayer(n);
        if (layer < 0) return Error{"unknown layer '" + n + "'"};
        mask |= Layers::MaskOf(layer);
    }
    trigger_mask = mask;
    return {};
}

PixelRect Camera::pixelRect() const {
    const Vec2 s = world().screen_size();
    // Returning early here also keeps the divisions below away from zero.
    if (aspect <= 0 || s.x <= 0 || s.y <= 0) return {0, 0, s.x, s.y};
    const float screen_aspect = s.x / s.y;
    // With aspect 1.6 on a 2000x1000 screen, w is 1600 and x is 200, leaving a 200 pixel bar on
    // each side.
    if (screen_aspect > aspect) {  // wider than the design: bars left and right
        const float w = s.y * aspect;
        return {(s.x - w) * 0.5f, 0, w, s.y};
    }
    const float h = s.x / aspect;
    return {0, (s.y - h) * 0.5f, s.x, h};
}

float Camera::ViewWidth() const {
    const PixelRect r = pixelRect();
    if (r.w <= 0 || r.h <= 0) return 0;
    // ViewHeight switches to the fitted width at the same rectangle shape, so a world unit covers
    // equally many pixels both ways. With design_height 1000, design_min_width 1500 and a
    // 1000x2000 rectangle, the width is max(500, 1500) = 1500 and the height max(1000, 3000) =
    // 3000.
    return std::max(design_height * r.w / r.h, design_min_width);
}

float Camera::ViewHeight() const {
    const PixelRect r = pixelRect();
    if (r.w <= 0 || r.h <= 0) return design_height;
    return std::max(design_height, design_min_width * r.h / r.w);
}

Matrix Camera::WorldToView() const {
    const Transform& t = transform();
    // The scale is fixed at 1, so scaling the camera's object does not zoom the view.
    // ViewportToWorld uses the same matrix uninverted, and the two must stay matched for round
    // trips to hold.
    return Matrix::Trs(t.position(), t.eulerAngles(), {1, 1, 1}).Inverse();
}

Vec2 Camera::ScreenToViewport(Vec2 p) const {
    const PixelRect r = pixelRect();
    if (r.w <= 0 || r.h <= 0) {
        const float nan = std::numeric_limits<float>::quiet_NaN();
        return {nan, nan};
    }
    return {(p.x - r.x) / r.w, 1.0f - (p.y - r.y) / r.h};
}

Vec2 Camera::ViewportToScreen(Vec2 v) const {
    const PixelRect r = pixelRect();
    return {r.x + v.x * r.w, r.y + (1.0f - v.y) * r.h};
}

Vec3 Camera::ViewportToWorld(Vec3 v) const {
    const Vec3 view{(v.x - 0.5f) * ViewWidth(), (v.y - 0.5f) * ViewHeight(), v.z};
    const Transform& t = transform();
    return Matrix::Trs(t.position(), t.eulerAngles(), {1, 1, 1}).TransformPoint(view);
}

Vec3 Camera::ScreenToWorld(Vec3 s) const {
    const Vec2 v = ScreenToViewport({s.x, s.y});
    return ViewportToWorld({v.x, v.y, s.z});
}

Vec3 Camera::WorldToViewport(Vec3 w) const {
    const Vec3 view = WorldToView().TransformPoint(w);
    const float vw = ViewWidth(), vh = ViewHeight();
    // An empty view yields 0 instead of dividing by zero, while z remains the true distance.
    return {vw > 0 ? view.x / vw + 0.5f : 0, vh > 0 ? view.y / vh + 0.5f : 0, view.z};
}

Vec3 Camera::WorldToScreen(Vec3 w) const {
    const Vec3 v = WorldToViewport(w);
    const Vec2 s = ViewportToScreen({v.x, v.y});
    return {s.x, s.y, v.z};
}

Ray Camera::ScreenPointToRay(Vec2 screen) const {
    const Transform& t = transform();
    const Matrix rot = Matrix::EulerRotation(t.eulerAngles());
    // The direction is only rotated, so rays from different screen points are parallel. On an
    // empty rectangle the origin carries ScreenToViewport's NaN.
    return {ScreenToWorld({screen.x, screen.y, near_clip}), rot.TransformVector({0, 0, 1})};
}

Matrix Camera::WorldToScreenMatrix() const {
    const PixelRect r = pixelRect();
    const float vw = ViewWidth(), vh = ViewHeight();
    // view -> screen: x' = r.x + (x / vw + 0.5) r.w, y' = r.y + (0.5 - y / vh) r.h, z' = z
    Matrix s;
    s.m[0][0] = vw > 0 ? r.w / vw : 0;
    s.m[0][3] = r.x + 0.5f * r.w;
    // Negative because view y points up and screen y down: with vh 720 and r.h 1080 it is -1.5, so
    // y = 360 lands on r.y, the top edge.
    s.m[1][1] = vh > 0 ? -r.h / vh : 0;
    s.m[1][3] = r.y + 0.5f * r.h;
    return s * WorldToView();
}

}  // namespace engine
