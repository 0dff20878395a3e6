// Sprites by name: regions of atlas textures, loaded from a PNG and a JSON atlas description:
//
//   { "image": "ui.png",
//     "sprites": { "panel": { "rect": [0, 0, 64, 64], "pivot": [0.5, 0.5] }, ... } }
//
// The image path is relative to the JSON file. A name that is not there shows nothing.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/core/result.h"
#include "engine/core/vec.h"
#include "engine/render/image.h"
#include "engine/render/render_device.h"
#include "engine/render/texture.h"

namespace engine {

struct SpriteFrame {
    TexturePtr texture;
    Rect rect;                // pixels of the texture
    Vec2 pivot{0.5f, 0.5f};   // 0..1 from the bottom left
};

class SpriteLibrary {
public:
    explicit SpriteLibrary(RenderDevice& device) : device_(device) {}

    Status LoadAtlas(const std::string& json_path);
    // The same from memory; `source` names it in errors and `image` is the atlas picture.
    Status AddAtlas(const std::string& source, const Image& image, std::string_view json_text);
    // A whole picture as one sprite.
    Status AddImage(const std::string& name, const Image& image, Vec2 pivot = {0.5f, 0.5f});
    void Add(const std::string& name, SpriteFrame frame) { sprites_[name] = std::move(frame); }
    const SpriteFrame* Find(std::string_view name) const;
    size_t size() const { return sprites_.size(); }
    RenderDevice& device() const { return device_; }

private:
    RenderDevice& device_;
    std::map<std::string, SpriteFrame, std::less<>> sprites_;
};

}  // namespace engine
