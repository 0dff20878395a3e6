// What drawing needs from a graphics backend. SdlRenderDevice draws with SDL_Renderer (the offscreen
// video driver still renders, for screenshots); NullRenderDevice draws nothing and counts the calls.
// All coordinates are render-output pixels, origin top left, y down.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "engine/core/color.h"
#include "engine/core/result.h"
#include "engine/core/vec.h"
#include "engine/render/image.h"
#include "engine/render/texture.h"

namespace engine {

struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
};

struct Vertex {
    Vec2 position;
    Vec2 uv;  // 0..1 over the texture
    Color color;
};

struct DrawStats {
    int quads = 0;
    int triangles = 0;
    int textures_created = 0;
};

class RenderDevice {
public:
    virtual ~RenderDevice() = default;
    virtual Vec2 OutputSize() const = 0;
    virtual Result<TexturePtr> CreateTexture(const Image& image) = 0;

    virtual void BeginFrame(Color clear) = 0;
    virtual void SetClip(std::optional<Rect> clip) = 0;
    virtual void FillRect(const Rect& r, Color c) = 0;
    // A textured quad: `src` in texture pixels; corners in order top-left, top-right, bottom-right,
    // bottom-left of the picture, wherever they land (mirrored or turned quads are fine).
    virtual void DrawQuad(const Texture* texture, const Rect& src, const Vec2 corners[4], Color color) = 0;
    virtual void DrawTriangles(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices) = 0;
    // The frame drawn so far (before EndFrame presents it).
    virtual Result<Image> ReadPixels() = 0;
    virtual void EndFrame() = 0;

    const DrawStats& stats() const { return stats_; }
    void ResetStats() { stats_ = {}; }

protected:
    DrawStats stats_;
};

class NullRenderDevice final : public RenderDevice {
public:
    explicit NullRenderDevice(Vec2 size = {1280, 720}) : size_(size) {}
    Vec2 OutputSize() const override { return size_; }
    void set_output_size(Vec2 size) { size_ = size; }
    Result<TexturePtr> CreateTexture(const Image& image) override;
    void BeginFrame(Color) override {}
    void SetClip(std::optional<Rect>) override {}
    void FillRect(const Rect&, Color) override {}
    void DrawQuad(const Texture*, const Rect&, const Vec2[4], Color) override { ++stats_.quads; }
    void DrawTriangles(const Texture*, std::span<const Vertex>, std::span<const int> indices) override {
        stats_.triangles += static_cast<int>(indices.size() / 3);
    }
    Result<Image> ReadPixels() override { return Error{"the null renderer keeps no pixels"}; }
    void EndFrame() override {}

private:
    Vec2 size_;
};

// Takes a frame's drawing and keeps none of it, over a real device whose textures it hands out: a
// frame nobody looks at costs no rasterising, while every drawable still runs as it would.
class DiscardingRenderDevice final : public RenderDevice {
public:
    explicit DiscardingRenderDevice(RenderDevice& inner) : inner_(inner) {}
    Vec2 OutputSize() const override { return inner_.OutputSize(); }
    Result<TexturePtr> CreateTexture(const Image& image) override { return inner_.CreateTexture(image); }
    void BeginFrame(Color) override {}
    void SetClip(std::optional<Rect>) override {}
    void FillRect(const Rect&, Color) override {}
    void DrawQuad(const Texture*, const Rect&, const Vec2[4], Color) override {}
    void DrawTriangles(const Texture*, std::span<const Vertex>, std::span<const int>) override {}
    Result<Image> ReadPixels() override { return Error{"this frame is not kept"}; }
    void EndFrame() override {}

private:
    RenderDevice& inner_;
};

}  // namespace engine
