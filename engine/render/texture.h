// A picture the device can draw. The SDL device keeps an SDL_Texture behind it; the null device only
// the size. Textures are shared: sprites, atlases and labels hold them by shared_ptr.
#pragma once

#include <memory>

namespace engine {

class Texture {
public:
    Texture(int width, int height, void* native, void (*release)(void*))
        : width_(width), height_(height), native_(native), release_(release) {}
    ~Texture() {
        if (release_ && native_) release_(native_);
    }
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    void* native() const { return native_; }

private:
    int width_, height_;
    void* native_;
    void (*release_)(void*);
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace engine
