// Label layout (rasterising on change) and drawing.
#include "engine/render/label.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/render/font_library.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace engine {

// Turns text into textures and draws them as quads, rasterising again only when needed. The
// setters for text, font, size and outline just mark the label dirty when the value really
// changes. Draw works out the on-screen scale and calls Layout, which rebuilds the fill and stroke
// textures if the label is dirty or the scale or device differs from last time. Texture sizes are
// in raster pixels, so they are divided by the scale to get back to local units.
void Label::set_text(std::string t) {
    if (t == text_) return;
    text_ = std::move(t);
    dirty_ = true;
}
void Label::set_font(std::string f) {
    if (f == font_) return;
    font_ = std::move(f);
    dirty_ = true;
}
void Label::set_font_size(int s) {
    s = std::clamp(s, 1, 512);
    if (s == font_size_) return;
    font_size_ = s;
    dirty_ = true;
}
void Label::set_outline(int px) {
    px = std::clamp(px, 0, 32);
    if (px == outline_) return;
    outline_ = px;
    dirty_ = true;
}

std::string Label::AlignName() const {
    return align == Align::kLeft ? "left" : align == Align::kRight ? "right" : "center";
}

Status Label::SetAlignName(const std::string& name) {
    if (name == "left") align = Align::kLeft;
    else if (name == "center") align = Align::kCenter;
    else if (name == "right") align = Align::kRight;
    else return Error{"expected \"left\", \"center\" or \"right\""};
    return {};
}

// Returns false when rasterising or making the fill texture fails. True does not promise a
// texture, since empty text has none, so callers test fill_ as well.
bool Label::Layout(RenderDevice& device, FontLibrary& fonts, float scale) {
    if (!dirty_ && raster_scale_ == scale && device_ == &device) return true;
    // The new state is recorded before the work, so after a failure a repeat call with the same
    // scale and device does not try or log again.
    dirty_ = false;
    raster_scale_ = scale;
    device_ = &device;
    // Dropped before the empty-text return, so cleared text leaves no old picture behind.
    fill_.reset();
    stroke_.reset();
    if (text_.empty()) return true;
    const std::string font = fonts.Resolve(text_, font_);
    const int px = std::max(1, static_cast<int>(std::lround(font_size_ * scale)));
    // A thin outline never rounds away: 1 at scale 0.25 rounds to 0 and is raised to 1 pixel. An
    // outline of 0 stays 0.
    const int outline_px = outline_ > 0 ? std::max(1, static_cast<int>(std::lround(outline_ * scale))) : 0;
    const int wrap_align = align == Align::kLeft ? TTF_WRAPPED_ALIGN_LEFT
                           : align == Align::kRight ? TTF_WRAPPED_ALIGN_RIGHT
                                                    : TTF_WRAPPED_ALIGN_CENTER;
    // SDL_ttf keeps the wrap alignment on the font, so it is set on both the plain and the
    // outlined one before rendering.
    for (int o : {0, outline_px}) {
        if (TTF_Font* f = fonts.Get(font, px, o)) TTF_SetFontWrappedAlign(f, wrap_align);
    }
    auto fill = fonts.Render(text_, font, px, 0);
    if (!fill) {
        LogError("label '" + gameObject().name() + "': " + fill.error().message);
        return false;
    }
    if (fill->empty()) return true;
    auto tex = device.CreateTexture(*fill);
    if (!tex) return false;
    fill_ = *tex;
    // The outline is optional: if it fails, the label still draws its fill.
    if (outline_px > 0) {
        auto stroke = fonts.Render(text_, font, px, outline_px);
        if (stroke && !stroke->empty())
            if (auto t = device.CreateTexture(*stroke)) stroke_ = *t;
    }
    return true;
}

Vec2 Label::TextSize() {
    // A fill 96 pixels wide made at scale 1.5 is 64 units wide.
    if (fill_ && raster_scale_ > 0) return {fill_->width() / raster_scale_, fill_->height() / raster_scale_};
    auto* fonts = world().service<FontLibrary>();
    auto* device = world().service<RenderDevice>();
    if (!fonts || !device || !Layout(*device, *fonts, 1.0f) || !fill_) return {0, 0};
    return {static_cast<float>(fill_->width()), static_cast<float>(fill_->height())};
}

void Label::Draw(const DrawContext& ctx) {
    if (text_.empty() || !ctx.fonts) return;
    const Matrix m = LocalToScreen(ctx);
    // Pixels per local unit on screen, rounded so small movements do not re-rasterise.
    const float sy = std::sqrt(m.m[0][1] * m.m[0][1] + m.m[1][1] * m.m[1][1]);
    // Taken from the length of the matrix's y axis, so rotation does not change it. A length of
    // 1.3 becomes round(5.2) / 4 = 1.25, and the limits bound the texture size.
    const float scale = std::clamp(std::round(sy * 4.0f) / 4.0f, 0.25f, 4.0f);
    if (!Layout(ctx.device, *ctx.fonts, scale) || !fill_) return;
    const float w = fill_->width() / scale, h = fill_->height() / scale;
    // The pivot is the fraction of the text that sits on the local origin: 0.5 centres it, 0
    // starts it there.
    const float x0 = -pivot.x * w, y0 = -pivot.y * h;
    auto at = [&](float x, float y) {
        const Vec3 p = m.TransformPoint({x, y, 0});
        return Vec2{p.x, p.y};
    };
    // Drawn before the fill, which then covers its middle.
    if (stroke_) {
        const float ow = stroke_->width() / scale, oh = stroke_->height() / scale;
        // Centres the larger stroke on the fill: widths 108 and 100 start it 4 units further left.
        const float ox = x0 - (ow - w) / 2, oy = y0 - (oh - h) / 2;
        const Vec2 c[4] = {at(ox, oy + oh), at(ox + ow, oy + oh), at(ox + ow, oy), at(ox, oy)};
        // Includes the label's own alpha, so the outline fades with the text.
        const Color oc{outline_color.r, outline_color.g, outline_color.b, outline_color.a * color.a * ctx.alpha};
        ctx.device.DrawQuad(stroke_.get(), {0, 0, static_cast<float>(stroke_->width()), static_cast<float>(stroke_->height())},
                            c, oc);
    }
    const Vec2 c[4] = {at(x0, y0 + h), at(x0 + w, y0 + h), at(x0 + w, y0), at(x0, y0)};
    ctx.device.DrawQuad(fill_.get(), {0, 0, static_cast<float>(fill_->width()), static_cast<float>(fill_->height())}, c,
                        Tint(ctx));
}

}  // namespace engine
