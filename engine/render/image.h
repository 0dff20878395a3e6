// RGBA pixels in memory (row-major, 4 bytes a pixel, top row first): screenshots, generated pictures.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/result.h"

namespace engine {

struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;

    Image() = default;
    Image(int w, int h, Color fill = {0, 0, 0, 0});
    bool empty() const { return width <= 0 || height <= 0; }
    // Byte colour at a pixel; transparent black outside the image.
    struct Pixel {
        uint8_t r = 0, g = 0, b = 0, a = 0;
        friend bool operator==(Pixel, Pixel) = default;
    };
    Pixel At(int x, int y) const;
    void Set(int x, int y, Color c);
    void FillRect(int x, int y, int w, int h, Color c);
};

Status SavePng(const Image& image, const std::string& path);
Result<Image> LoadPng(const std::string& path);

}  // namespace engine
