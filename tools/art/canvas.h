// An owned cairo image surface (ARGB32, premultiplied) with its context, and PNG in memory.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

namespace rhythm_art {

class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    bool ok() const;  // false when cairo could not make the surface (size out of range, no memory)
    cairo_surface_t* surface() const { return surface_; }
    cairo_t* context() const { return cr_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    int width_, height_;
    cairo_surface_t* surface_ = nullptr;
    cairo_t* cr_ = nullptr;
};

// The surface as PNG bytes; false with `error` when cairo fails.
bool EncodePng(cairo_surface_t* surface, std::vector<std::uint8_t>& png, std::string& error);

}  // namespace rhythm_art
