/*
 * Owns a cairo image surface together with its drawing context, and turns a surface into PNG bytes
 * in memory. Construction reports nothing itself: cairo returns objects in an error state rather
 * than null, so callers check ok() before they draw. EncodePng has cairo push the file out in
 * chunks, which Append collects in the caller's vector.
 */
#include "tools/art/canvas.h"

namespace rhythm_art {

Canvas::Canvas(int width, int height) : width_(width), height_(height) {
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cr_ = cairo_create(surface_);
}

Canvas::~Canvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

bool Canvas::ok() const {
    return cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS && cairo_status(cr_) == CAIRO_STATUS_SUCCESS;
}

namespace {

cairo_status_t Append(void* closure, const unsigned char* data, unsigned int length) {
    auto* bytes = static_cast<std::vector<std::uint8_t>*>(closure);
    bytes->insert(bytes->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

bool EncodePng(cairo_surface_t* surface, std::vector<std::uint8_t>& png, std::string& error) {
    cairo_surface_flush(surface);
    // Append adds to the end, so old contents must go first. After a failure, png may hold part of
    // a file.
    png.clear();
    const cairo_status_t status = cairo_surface_write_to_png_stream(surface, Append, &png);
    if (status != CAIRO_STATUS_SUCCESS) {
        error = std::string("cannot write PNG: ") + cairo_status_to_string(status);
        return false;
    }
    return true;
}

}  // namespace rhythm_art
