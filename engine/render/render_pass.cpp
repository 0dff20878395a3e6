// Collecting, sorting and drawing what each camera sees.
#include "engine/render/render_pass.h"

#include <algorithm>
#include <vector>

#include "engine/render/drawable.h"
#include "engine/render/font_library.h"
#include "engine/render/panel.h"
#include "engine/render/sprite_library.h"
#include "engine/scene/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/layers.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

// Draws the world once per camera: collect the active drawables the camera's mask lets through,
// sort them back to front, then draw each under its clip and alpha. An Item holds one drawable
// with its sort keys and the panel values worked out while collecting, so sorting and drawing do
// not walk up the panels again. The item list is refilled for each camera, because distance and
// clip depend on it.
struct Item {
    Drawable* drawable;
    int depth;
    float distance;
    int order;
    size_t index;
    float alpha;
    std::optional<Rect> clip;
};

// Rectangles that do not meet give a size of zero, never a negative one. For a from x 0 to 100 and
// b from 150 to 200, x0 is 150 and x1 is 100, so the width becomes 0.
std::optional<Rect> Intersect(const Rect& a, const std::optional<Rect>& b) {
    if (!b) return a;
    const float x0 = std::max(a.x, b->x), y0 = std::max(a.y, b->y);
    const float x1 = std::min(a.x + a.w, b->x + b->w), y1 = std::min(a.y + a.h, b->y + b->h);
    return Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace

// Begins the frame but does not end it, so the caller can still draw on top or read the pixels
// before calling EndFrame.
RenderPassStats RenderWorld(World& world, RenderDevice& device, Color background) {
    RenderPassStats stats;
    device.BeginFrame(background);
    std::vector<Camera*> cameras;
    world.ForEachActive<Camera>([&](Camera& c) { cameras.push_back(&c); });
    // A stable sort keeps cameras of equal depth in the order the world visits them.
    std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    auto* sprites = world.service<SpriteLibrary>();
    auto* fonts = world.service<FontLibrary>();
    std::vector<Item> items;
    for (Camera* camera : cameras) {
        ++stats.cameras;
        const PixelRect pr = camera->pixelRect();
        const Rect cam_rect{pr.x, pr.y, pr.w, pr.h};
        if (cam_rect.w <= 0 || cam_rect.h <= 0) continue;
        if (camera->clear) {
            // The previous camera's last clip is still set and would cut this fill.
            device.SetClip(std::nullopt);
            device.FillRect(cam_rect, camera->clear_color);
        }
        const Matrix view = camera->WorldToView();
        items.clear();
        size_t index = 0;
        world.ForEachActive<Drawable>([&](Drawable& d) {
            const GameObject& o = d.gameObject();
            if (!(camera->culling_mask & Layers::MaskOf(o.layer()))) return;
            const float distance = view.TransformPoint(o.transform().position()).z;
            items.push_back({&d, Panel::DepthOf(o), distance, d.order, index++, Panel::AlphaOf(o),
                             Panel::ClipOf(o, *camera)});
        });
        // Panel depth outranks distance: an item at depth 1 is drawn over one at depth 0 even if
        // it is farther away. The index differs for every item, so ties always resolve the same
        // way although std::sort is not stable.
        std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
            if (a.depth != b.depth) return a.depth < b.depth;
            if (a.distance != b.distance) return a.distance > b.distance;
            if (a.order != b.order) return a.order < b.order;
            return a.index < b.index;
        });
        DrawContext ctx{device, *camera, camera->WorldToScreenMatrix(), 1, sprites, fonts};
        std::optional<Rect> current_clip;
        // Starts false for each camera, which forces a SetClip for its first drawn item and keeps
        // current_clip from being read while empty. After that the device is called only when the
        // rectangle changes.
        bool clip_set = false;
        for (const Item& it : items) {
            // Panel alphas multiply, so one panel at 0 skips everything below it; skipped items
            // are not counted.
            if (it.alpha <= 0) continue;
            const auto clip = Intersect(cam_rect, it.clip);
            if (!clip_set || clip->x != current_clip->x || clip->y != current_clip->y || clip->w != current_clip->w ||
                clip->h != current_clip->h) {
                device.SetClip(clip);
                current_clip = clip;
                clip_set = true;
            }
            ctx.alpha = it.alpha;
            it.drawable->Draw(ctx);
            ++stats.drawables;
        }
    }
    device.SetClip(std::nullopt);
    return stats;
}

}  // namespace engine
