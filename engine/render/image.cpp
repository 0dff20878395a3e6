// Image pixels, and PNG reading and writing through SDL2_image.
#include "engine/render/image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>

namespace engine {

// Keeps a picture as one block of RGBA bytes and moves it to and from files through SDL surfaces.
// The pixel at (x, y) starts at byte (y * width + x) * 4, and the size_t cast keeps that product
// from overflowing int. Reads and writes outside the picture are harmless by design: they give
// transparent black or do nothing. Negative sizes become 0 here, which leaves an empty image that
// SavePng refuses.
Image::Image(int w, int h, Color fill) : width(std::max(0, w)), height(std::max(0, h)) {
    rgba.resize(static_cast<size_t>(width) * height * 4);
    FillRect(0, 0, width, height, fill);
}

Image::Pixel Image::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {};
    const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Image::Set(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    p[0] = Color::ToByte(c.r);
    p[1] = Color::ToByte(c.g);
    p[2] = Color::ToByte(c.b);
    p[3] = Color::ToByte(c.a);
}

void Image::FillRect(int x0, int y0, int w, int h, Color c) {
    // Clips the rectangle to the image first, so a partly outside one fills just its visible part.
    for (int y = std::max(0, y0); y < std::min(height, y0 + h); ++y)
        for (int x = std::max(0, x0); x < std::min(width, x0 + w); ++x) Set(x, y, c);
}

Status SavePng(const Image& image, const std::string& path) {
    if (image.empty()) return Error{path + ": cannot write an empty image"};
    // The surface borrows the vector's bytes without copying them, so the image must outlive it
    // and freeing it leaves them alone. ABGR8888 names the packed 32-bit value, whose bytes lie as
    // r, g, b, a on a little-endian machine.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.rgba.data()), image.width,
                                                        image.height, 32, image.width * 4, SDL_PIXELFORMAT_ABGR8888);
    if (!s) return Error{path + ": " + SDL_GetError()};
    const int rc = IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    if (rc != 0) return Error{path + ": cannot write PNG: " + IMG_GetError()};
    return {};
}

Result<Image> LoadPng(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return Error{path + ": cannot read image: " + IMG_GetError()};
    // Files decode to various pixel formats, so everything is converted to the one layout that
    // rgba uses.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(loaded);
    if (!s) return Error{path + ": " + SDL_GetError()};
    Image img;
    img.width = s->w;
    img.height = s->h;
    img.rgba.resize(static_cast<size_t>(s->w) * s->h * 4);
    // Copies row by row because a surface's pitch may exceed width * 4, while rgba has no padding.
    for (int y = 0; y < s->h; ++y)
        std::memcpy(&img.rgba[static_cast<size_t>(y) * s->w * 4], static_cast<uint8_t*>(s->pixels) + y * s->pitch,
                    static_cast<size_t>(s->w) * 4);
    SDL_FreeSurface(s);
    return img;
}

}  // namespace engine
