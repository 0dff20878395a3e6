// The base of everything a camera draws: a colour (tint and alpha), an order among drawables at the
// same depth, and a Draw that emits quads or triangles in screen pixels. Draw order: panel depth
// (see Panel), then distance from the camera (far first), then `order`, then tree order.
#pragma once

#include "engine/core/color.h"
#include "engine/core/matrix.h"
#include "engine/render/render_device.h"
#include "engine/scene/component.h"
#include "engine/scene/field.h"

namespace engine {

class Camera;
class FontLibrary;
class SpriteLibrary;

struct DrawContext {
    RenderDevice& device;
    const Camera& camera;
    Matrix world_to_screen;
    float alpha = 1;  // the product of the enclosing panels' alphas
    SpriteLibrary* sprites = nullptr;
    FontLibrary* fonts = nullptr;
};

class Drawable : public Component {
public:
    Color color{1, 1, 1, 1};
    int order = 0;

    float alpha() const { return color.a; }
    void set_alpha(float a) { color.a = a; }
    virtual void Draw(const DrawContext& ctx) = 0;

    template <class T>
    static void DescribeFields(FieldList<T>& f) {
        f.Add("color", &Drawable::color);
        f.Add("order", &Drawable::order);
        f.Add("alpha", &Drawable::alpha, &Drawable::set_alpha);
    }

protected:
    // This object's local space -> screen pixels.
    Matrix LocalToScreen(const DrawContext& ctx) const;
    Color Tint(const DrawContext& ctx) const { return {color.r, color.g, color.b, color.a * ctx.alpha}; }
};

}  // namespace engine
