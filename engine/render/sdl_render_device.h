// The SDL_Renderer backend. It does not own the window; the host does.
#pragma once

#include <SDL.h>

#include "engine/render/render_device.h"

namespace engine {

class SdlRenderDevice final : public RenderDevice {
public:
    // Takes ownership of the renderer.
    explicit SdlRenderDevice(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~SdlRenderDevice() override;

    Vec2 OutputSize() const override;
    Result<TexturePtr> CreateTexture(const Image& image) override;
    void BeginFrame(Color clear) override;
    void SetClip(std::optional<Rect> clip) override;
    void FillRect(const Rect& r, Color c) override;
    void DrawQuad(const Texture* texture, const Rect& src, const Vec2 corners[4], Color color) override;
    void DrawTriangles(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices) override;
    Result<Image> ReadPixels() override;
    void EndFrame() override;
    SDL_Renderer* renderer() const { return renderer_; }

private:
    SDL_Renderer* renderer_;
};

}  // namespace engine
