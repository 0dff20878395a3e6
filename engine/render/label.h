// Text with an optional outline. The text is drawn by SDL2_ttf at the size it has on screen (so it
// stays sharp when the window is larger than the design), `font_size` world units high per line.
#pragma once

#include <string>

#include "engine/render/drawable.h"
#include "engine/render/texture.h"

namespace engine {

class Label : public Drawable {
public:
    enum class Align { kLeft, kCenter, kRight };

    const std::string& text() const { return text_; }
    void set_text(std::string t);
    const std::string& font() const { return font_; }
    void set_font(std::string f);
    int font_size() const { return font_size_; }
    void set_font_size(int s);
    int outline() const { return outline_; }
    void set_outline(int px);
    Color outline_color{0, 0, 0, 1};
    Align align = Align::kCenter;
    Vec2 pivot{0.5f, 0.5f};

    // The text's size in local units (0 when empty or before it was first laid out).
    Vec2 TextSize();
    void Draw(const DrawContext& ctx) override;

    template <class T>
    static void DescribeFields(FieldList<T>& f) {
        Drawable::DescribeFields(f);
        f.Add("text", &Label::text, &Label::set_text);
        f.Add("font", &Label::font, &Label::set_font);
        f.Add("font_size", &Label::font_size, &Label::set_font_size);
        f.Add("outline", &Label::outline, &Label::set_outline);
        f.Add("outline_color", &Label::outline_color);
        f.Add("align", &Label::AlignName, &Label::SetAlignName);
        f.Add("pivot", &Label::pivot);
    }

private:
    std::string AlignName() const;
    Status SetAlignName(const std::string& name);
    bool Layout(RenderDevice& device, FontLibrary& fonts, float scale);

    std::string text_;
    std::string font_ = "NanumGothic";
    int font_size_ = 32;
    int outline_ = 0;
    TexturePtr fill_, stroke_;
    float raster_scale_ = 0;
    bool dirty_ = true;
    RenderDevice* device_ = nullptr;
};

}  // namespace engine
