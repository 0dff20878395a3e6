// Drawable helpers and the sprite quad.
#include "engine/render/drawable.h"

#include <algorithm>
#include <cmath>

#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace engine {

// Turns a sprite's texture, size and pivot into a quad in screen pixels. Resolve picks the
// picture, LocalRect places it around the object's origin, and Draw sends the transformed corners
// to the device. Nothing is cached between calls, so a changed sprite or size shows at the next
// draw.
Matrix Drawable::LocalToScreen(const DrawContext& ctx) const {
    return ctx.world_to_screen * transform().localToWorld();
}

// A texture set directly wins over a sprite name. With neither, the source is valid but has no
// texture and an empty rect, so only an explicit size gives it an area.
SpriteRenderer::Source SpriteRenderer::Resolve() const {
    Source s;
    if (texture_) {
        s = {texture_.get(), {0, 0, static_cast<float>(texture_->width()), static_cast<float>(texture_->height())},
             {0.5f, 0.5f}, true};
    } else if (!sprite_.empty()) {
        const auto* lib = world().service<SpriteLibrary>();
        const SpriteFrame* f = lib ? lib->Find(sprite_) : nullptr;
        if (!f) return s;  // a missing name shows nothing
        s = {f->texture.get(), f->rect, f->pivot, true};
    } else {
        s = {nullptr, {0, 0, 0, 0}, {0.5f, 0.5f}, true};
    }
    if (has_pivot_) s.pivot = pivot_;
    return s;
}

Vec2 SpriteRenderer::DrawSize() const {
    if (size_.x != 0 || size_.y != 0) return size_;
    const Source s = Resolve();
    return {s.rect.w, s.rect.h};
}

Rect SpriteRenderer::LocalRect(const Source& s) const {
    const Vec2 sz = (size_.x != 0 || size_.y != 0) ? size_ : Vec2{s.rect.w, s.rect.h};
    // The pivot is a fraction of the size, y up: a 100 x 40 sprite with pivot {0.5, 0.5} gives
    // {-50, -20, 100, 40}.
    return {-s.pivot.x * sz.x, -s.pivot.y * sz.y, sz.x, sz.y};
}

float SpriteRenderer::BoundsHalfHeight() const {
    const Source s = Resolve();
    if (!s.valid) return 0;
    const Rect r = LocalRect(s);
    const Matrix& m = transform().localToWorld();
    float lo = 1e30f, hi = -1e30f;
    // All four corners are needed because rotation can make any of them the highest: 100 x 40
    // turned by 90 degrees spans 100, so the result is 50.
    for (Vec3 p : {Vec3{r.x, r.y, 0}, Vec3{r.x + r.w, r.y, 0}, Vec3{r.x, r.y + r.h, 0}, Vec3{r.x + r.w, r.y + r.h, 0}}) {
        const float y = m.TransformPoint(p).y;
        lo = std::min(lo, y);
        hi = std::max(hi, y);
    }
    return (hi - lo) * 0.5f;
}

void SpriteRenderer::Draw(const DrawContext& ctx) {
    const Source s = Resolve();
    if (!s.valid) return;
    const Rect r = LocalRect(s);
    if (r.w == 0 || r.h == 0) return;
    const Matrix m = LocalToScreen(ctx);
    auto at = [&](float x, float y) {
        const Vec3 p = m.TransformPoint({x, y, 0});
        return Vec2{p.x, p.y};
    };
    Vec2 c[4] = {at(r.x, r.y + r.h), at(r.x + r.w, r.y + r.h), at(r.x + r.w, r.y), at(r.x, r.y)};
    // Swapping corner positions while the source rect stays put mirrors the picture inside the
    // same rectangle.
    if (flip_x) {
        std::swap(c[0], c[1]);
        std::swap(c[2], c[3]);
    }
    if (flip_y) {
        std::swap(c[0], c[3]);
        std::swap(c[1], c[2]);
    }
    ctx.device.DrawQuad(s.texture, s.rect, c, Tint(ctx));
}

}  // namespace engine
