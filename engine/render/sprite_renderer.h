// A sprite from the sprite library by name, drawn as a quad of `size` world units (0: the sprite's
// own pixel size) around its pivot. Without a sprite name (and no texture) it is a plain coloured
// rectangle; with a name that is not in the library it draws nothing. A texture set by code (a
// picture from a bundle) takes the place of the named sprite. Drawn from both sides.
#pragma once

#include <string>

#include "engine/render/drawable.h"
#include "engine/render/sprite_library.h"

namespace engine {

class SpriteRenderer : public Drawable {
public:
    const std::string& sprite() const { return sprite_; }
    void set_sprite(std::string name) { sprite_ = std::move(name); }
    void set_texture(TexturePtr texture) { texture_ = std::move(texture); }
    const TexturePtr& texture() const { return texture_; }
    Vec2 size() const { return size_; }
    void set_size(Vec2 s) { size_ = s; }
    Vec2 pivot() const { return pivot_; }
    void set_pivot(Vec2 p) {
        pivot_ = p;
        has_pivot_ = true;
    }
    bool flip_x = false;
    bool flip_y = false;

    // The size it draws at, in local units: `size`, or the sprite's pixel size when size is 0.
    Vec2 DrawSize() const;
    // Half the height of its drawn rectangle in world units (rotation and parents' scale included).
    float BoundsHalfHeight() const;

    void Draw(const DrawContext& ctx) override;

    template <class T>
    static void DescribeFields(FieldList<T>& f) {
        Drawable::DescribeFields(f);
        f.Add("sprite", &SpriteRenderer::sprite, &SpriteRenderer::set_sprite);
        f.Add("size", &SpriteRenderer::size, &SpriteRenderer::set_size);
        f.Add("pivot", &SpriteRenderer::pivot, &SpriteRenderer::set_pivot);
        f.Add("flip_x", &SpriteRenderer::flip_x);
        f.Add("flip_y", &SpriteRenderer::flip_y);
    }

protected:
    struct Source {
        const Texture* texture = nullptr;  // null: a plain rectangle
        Rect rect;
        Vec2 pivot{0.5f, 0.5f};
        bool valid = false;
    };
    Source Resolve() const;
    // The local rectangle: x0, y0 (bottom left), w, h.
    Rect LocalRect(const Source& s) const;

private:
    std::string sprite_;
    TexturePtr texture_;
    Vec2 size_{0, 0};
    Vec2 pivot_{0.5f, 0.5f};
    bool has_pivot_ = false;
};

}  // namespace engine
