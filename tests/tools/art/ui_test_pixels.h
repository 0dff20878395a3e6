// Looking at drawn pixels in the artwork tests: draw a recipe on a fresh canvas, count what is
// opaque, check the outermost ring, compare two drawings byte for byte.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "tools/art/canvas.h"

namespace rhythm_art::test {

inline std::unique_ptr<Canvas> Draw(int width, int height, const std::function<void(cairo_t*)>& draw) {
    auto canvas = std::make_unique<Canvas>(width, height);
    draw(canvas->context());
    cairo_surface_flush(canvas->surface());
    return canvas;
}

// Alpha of the pixel at (x, y); ARGB32 keeps alpha in the top byte of each native 32-bit word.
inline int Alpha(const Canvas& c, int x, int y) {
    const unsigned char* row = cairo_image_surface_get_data(c.surface()) + y * cairo_image_surface_get_stride(c.surface());
    return static_cast<int>(reinterpret_cast<const std::uint32_t*>(row)[x] >> 24);
}

// Red, green, blue of a pixel (premultiplied, 0..255).
inline void Rgb(const Canvas& c, int x, int y, int& r, int& g, int& b) {
    const unsigned char* row = cairo_image_surface_get_data(c.surface()) + y * cairo_image_surface_get_stride(c.surface());
    const std::uint32_t p = reinterpret_cast<const std::uint32_t*>(row)[x];
    r = (p >> 16) & 0xff;
    g = (p >> 8) & 0xff;
    b = p & 0xff;
}

inline int CountAtLeast(const Canvas& c, int alpha) {
    int n = 0;
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) n += Alpha(c, x, y) >= alpha;
    return n;
}

// True when no pixel of the outermost row and column on any side has any coverage.
inline bool RimIsClear(const Canvas& c) {
    for (int x = 0; x < c.width(); ++x)
        if (Alpha(c, x, 0) || Alpha(c, x, c.height() - 1)) return false;
    for (int y = 0; y < c.height(); ++y)
        if (Alpha(c, 0, y) || Alpha(c, c.width() - 1, y)) return false;
    return true;
}

inline std::vector<std::uint8_t> Bytes(const Canvas& c) {
    const unsigned char* data = cairo_image_surface_get_data(c.surface());
    return {data, data + static_cast<std::size_t>(cairo_image_surface_get_stride(c.surface())) * c.height()};
}

}  // namespace rhythm_art::test
