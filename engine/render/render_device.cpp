// The null device's textures (a size and nothing else) and the SDL_Renderer backend.
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/render/sdl_render_device.h"

namespace engine {

// Implements texture creation for the null device and all drawing for the SDL one. A frame runs
// from BeginFrame through SetClip and the draw calls to EndFrame, with ReadPixels before EndFrame
// if the picture is wanted. DrawQuad picks the cheapest route: a texture copy or a FillRect for
// upright quads, DrawTriangles for the rest. Clip, blend mode and texture tint are state that SDL
// keeps between calls, so the draw methods set what they depend on. The null textures carry no
// native handle and no release function, so destroying them frees nothing else.
Result<TexturePtr> NullRenderDevice::CreateTexture(const Image& image) {
    ++stats_.textures_created;
    return std::make_shared<Texture>(image.width, image.height, nullptr, nullptr);
}

// SDL_DestroyRenderer also frees the textures made from the renderer, so the shared Texture
// objects have to be released before the device is.
SdlRenderDevice::~SdlRenderDevice() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
}

Vec2 SdlRenderDevice::OutputSize() const {
    // Both start at zero, so a failed query reads as an output of 0 by 0.
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

Result<TexturePtr> SdlRenderDevice::CreateTexture(const Image& image) {
    if (image.empty()) return Error{"cannot make a texture of an empty image"};
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, image.width,
                                       image.height);
    if (!t) return Error{std::string("cannot create a texture: ") + SDL_GetError()};
    // The last argument is the bytes per row at four bytes a pixel: a picture 64 wide has rows of
    // 256 bytes.
    SDL_UpdateTexture(t, nullptr, image.rgba.data(), image.width * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    ++stats_.textures_created;
    // The Texture takes over the SDL handle and calls this function when its last shared_ptr goes.
    return std::make_shared<Texture>(image.width, image.height, t,
                                     [](void* p) { SDL_DestroyTexture(static_cast<SDL_Texture*>(p)); });
}

void SdlRenderDevice::BeginFrame(Color c) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, Color::ToByte(c.r), Color::ToByte(c.g), Color::ToByte(c.b), Color::ToByte(c.a));
    SDL_RenderClear(renderer_);
}

void SdlRenderDevice::SetClip(std::optional<Rect> clip) {
    if (!clip) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    SDL_Rect r{static_cast<int>(std::floor(clip->x)), static_cast<int>(std::floor(clip->y)),
               static_cast<int>(std::ceil(clip->w)), static_cast<int>(std::ceil(clip->h))};
    // The replacement is a single pixel just outside the top left corner, so nothing inside the
    // output can pass it.
    if (r.w <= 0 || r.h <= 0) r = {-1, -1, 1, 1};  // an empty clip hides everything
    SDL_RenderSetClipRect(renderer_, &r);
}

void SdlRenderDevice::FillRect(const Rect& r, Color c) {
    // Full alpha overwrites the pixels and needs no blending; anything lower mixes with what is
    // already there.
    SDL_SetRenderDrawBlendMode(renderer_, c.a < 1 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, Color::ToByte(c.r), Color::ToByte(c.g), Color::ToByte(c.b), Color::ToByte(c.a));
    SDL_FRect f{r.x, r.y, r.w, r.h};
    SDL_RenderFillRectF(renderer_, &f);
}

void SdlRenderDevice::DrawQuad(const Texture* texture, const Rect& src, const Vec2 p[4], Color color) {
    ++stats_.quads;
    auto near = [](float a, float b) { return std::abs(a - b) < 1e-3f; };
    // True when the top and bottom edges are level and the sides upright, within a thousandth of a
    // pixel. Mirrored and half-turned quads pass; a quarter turn makes the first edge vertical and
    // goes to the triangles.
    const bool aligned = near(p[0].y, p[1].y) && near(p[1].x, p[2].x) && near(p[2].y, p[3].y) && near(p[3].x, p[0].x);
    SDL_Texture* t = texture ? static_cast<SDL_Texture*>(texture->native()) : nullptr;
    if (aligned && t) {
        const float x0 = std::min(p[0].x, p[1].x), x1 = std::max(p[0].x, p[1].x);
        const float y0 = std::min(p[0].y, p[3].y), y1 = std::max(p[0].y, p[3].y);
        int flip = SDL_FLIP_NONE;
        // The target rectangle must have a positive size, so mirroring moves into flags. Corners 0
        // and 1 at x 100 and 40 give x0 = 40, a width of 60 and a horizontal flip.
        if (p[1].x < p[0].x) flip |= SDL_FLIP_HORIZONTAL;
        if (p[3].y < p[0].y) flip |= SDL_FLIP_VERTICAL;
        SDL_SetTextureColorMod(t, Color::ToByte(color.r), Color::ToByte(color.g), Color::ToByte(color.b));
        SDL_SetTextureAlphaMod(t, Color::ToByte(color.a));
        // The copy takes whole source pixels, so fractions in src are dropped here, while the
        // triangle route keeps them in its uv.
        const SDL_Rect s{static_cast<int>(src.x), static_cast<int>(src.y), static_cast<int>(src.w),
                         static_cast<int>(src.h)};
        const SDL_FRect d{x0, y0, x1 - x0, y1 - y0};
        SDL_RenderCopyExF(renderer_, t, &s, &d, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
        return;
    }
    if (aligned && !t) {
        // Mirroring cannot show on a plain colour, so the smaller corner and absolute sizes are
        // enough.
        FillRect({std::min(p[0].x, p[1].x), std::min(p[0].y, p[3].y), std::abs(p[1].x - p[0].x),
                  std::abs(p[3].y - p[0].y)},
                 color);
        return;
    }
    const float tw = texture ? static_cast<float>(texture->width()) : 1, th = texture ? static_cast<float>(texture->height()) : 1;
    const Vec2 uv[4] = {{src.x / tw, src.y / th},
                        {(src.x + src.w) / tw, src.y / th},
                        {(src.x + src.w) / tw, (src.y + src.h) / th},
                        {src.x / tw, (src.y + src.h) / th}};
    Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = {p[i], uv[i], color};
    static constexpr int kIdx[6] = {0, 1, 2, 0, 2, 3};
    DrawTriangles(texture, v, kIdx);
    // DrawTriangles has just added 6 / 3 = 2 triangles. Taking them back leaves this call counted
    // as one quad, as on the null device.
    --stats_.triangles;
    --stats_.triangles;
}

void SdlRenderDevice::DrawTriangles(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices) {
    stats_.triangles += static_cast<int>(indices.size() / 3);
    std::vector<SDL_Vertex> v(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        const Vertex& s = vertices[i];
        v[i].position = {s.position.x, s.position.y};
        v[i].tex_coord = {s.uv.x, s.uv.y};
        v[i].color = {Color::ToByte(s.color.r), Color::ToByte(s.color.g), Color::ToByte(s.color.b), Color::ToByte(s.color.a)};
    }
    SDL_Texture* t = texture ? static_cast<SDL_Texture*>(texture->native()) : nullptr;
    if (t) {
        SDL_SetTextureColorMod(t, 255, 255, 255);
        SDL_SetTextureAlphaMod(t, 255);
    }
    // Untextured triangles use the renderer's blend mode, which BeginFrame or FillRect may have
    // left at none; textured ones use the mode set in CreateTexture.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer_, t, v.data(), static_cast<int>(v.size()), indices.data(), static_cast<int>(indices.size()));
}

Result<Image> SdlRenderDevice::ReadPixels() {
    const Vec2 size = OutputSize();
    Image img(static_cast<int>(size.x), static_cast<int>(size.y));
    if (img.empty()) return Error{"the render output is empty"};
    // The clip is not restored, so a caller that goes on drawing has to set it again.
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ABGR8888, img.rgba.data(), img.width * 4) != 0)
        return Error{std::string("cannot read the frame: ") + SDL_GetError()};
    return img;
}

// SDL does not promise the old contents after presenting, so the next frame has to start with
// BeginFrame.
void SdlRenderDevice::EndFrame() { SDL_RenderPresent(renderer_); }

}  // namespace engine
