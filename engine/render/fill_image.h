// A sprite shown in part: horizontally or vertically from one side, or radially (clockwise from the
// top), by a fill amount in 0..1. Gauges and progress bars.
#pragma once

#include "engine/render/sprite_renderer.h"

namespace engine {

class FillImage : public SpriteRenderer {
public:
    enum class Method { kHorizontal, kVertical, kRadial };

    Method method = Method::kHorizontal;
    // Horizontal: from the left (false) or the right (true); vertical: from the bottom or the top;
    // radial: clockwise (false) or counter-clockwise (true), from the top either way.
    bool reverse = false;
    float fill_amount() const { return amount_; }
    void set_fill_amount(float a);

    void Draw(const DrawContext& ctx) override;

    template <class T>
    static void DescribeFields(FieldList<T>& f) {
        SpriteRenderer::DescribeFields(f);
        f.Add("fill_method", &FillImage::MethodName, &FillImage::SetMethodName);
        f.Add("fill_amount", &FillImage::fill_amount, &FillImage::set_fill_amount);
        f.Add("fill_reverse", &FillImage::reverse);
    }

private:
    std::string MethodName() const;
    Status SetMethodName(const std::string& name);
    float amount_ = 1;
};

}  // namespace engine
