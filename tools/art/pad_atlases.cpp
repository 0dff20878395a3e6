// The on-screen pads. Button type 0 ("newtouch_1" landscape, "newtouch_3" portrait) is a panel of
// square pads with the lane's arrow; button type 1 ("newtouch_2", "newtouch_4") is round step
// balls: red on the left (or only) panel, green on the right one. Per lane i: the pad and
// "<pad>_pressed"; "pad_effect" is the key effect shown over a held pad, "pad_panel" the panel.
#include <string>

#include "tools/art/stage_paint.h"
#include "tools/art/stage_parts.h"

namespace rhythm_art {
namespace {

using namespace ui_draw;
using namespace stage_paint;

constexpr int kPad = 136;
constexpr int kBall = 128;

void SquarePad(cairo_t* cr, int lane, bool pressed) {
    const LanePalette& p = StagePalette();
    const double s = kPad;
    RoundedRect(cr, 5, 5, s - 10, s - 10, 22);
    if (pressed)
        FillRadial(cr, s / 2, s / 2, 0, s * 0.7, {{0, p.Light(lane)}, {1, p.main[lane]}}, true);
    else
        FillLinear(cr, 0, 5, 0, s - 5, {{0, Hex(0x2a2548, 0.92)}, {1, Hex(0x120e24, 0.92)}}, true);
    DoubleOutline(cr, 3, Hex(0x05030c, 0.9), pressed ? Hex(0xffffff) : WithAlpha(p.main[lane], 0.9));
    cairo_new_path(cr);
    if (pressed) {
        LaneShapePath(cr, lane, s / 2, s / 2, s * 0.3);
        SetColor(cr, Hex(0xffffff));
        cairo_fill(cr);
    } else {
        GlossyLaneShape(cr, lane, s / 2, s / 2, s * 0.3, p);
    }
}

void Ball(cairo_t* cr, int lane, const Rgba& color, bool pressed) {
    const double c = kBall / 2.0, r = c - 6;
    Circle(cr, c, c + 3, r);
    SetColor(cr, Hex(0x000000, 0.4));
    cairo_fill(cr);
    const Rgba top = Mix(color, Hex(0xffffff), pressed ? 0.75 : 0.45), bottom = Mix(color, Hex(0x05030c), pressed ? 0.2 : 0.5);
    Circle(cr, c, c, r);
    FillRadial(cr, c - r * 0.3, c - r * 0.35, 0, r * 1.3, {{0, top}, {0.55, color}, {1, bottom}});
    Circle(cr, c, c, r);
    DoubleOutline(cr, 2.5, Hex(0x05030c, 0.9), pressed ? Hex(0xffffff) : Mix(color, Hex(0xffffff), 0.5));
    cairo_new_path(cr);
    // The shine, then the lane's arrow in white so the direction reads on either colour.
    cairo_save(cr);
    cairo_translate(cr, c - r * 0.28, c - r * 0.5);
    cairo_scale(cr, r * 0.45, r * 0.22);
    Circle(cr, 0, 0, 1);
    cairo_restore(cr);
    SetColor(cr, Hex(0xffffff, pressed ? 0.7 : 0.45));
    cairo_fill(cr);
    LaneShapePath(cr, lane, c, c + 2, r * 0.5);
    SetColor(cr, Hex(0x05030c, 0.55));
    cairo_set_line_width(cr, 5);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    SetColor(cr, Hex(0xffffff, pressed ? 1.0 : 0.9));
    cairo_fill(cr);
}

void Panel(cairo_t* cr, int w, int h) {
    RoundedRect(cr, 4, 4, w - 8, h - 8, 28);
    FillLinear(cr, 0, 0, 0, h, {{0, Hex(0x1a1533, 0.55)}, {1, Hex(0x0b0816, 0.7)}}, true);
    DoubleOutline(cr, 2, Hex(0x05030c, 0.6), Hex(0x9aa3d8, 0.5));
    cairo_new_path(cr);
}

SpriteRecipe Effect(int size) {
    return {"pad_effect", size, size, 0.5f, 0.5f, [size](cairo_t* cr) {
                const double c = size / 2.0;
                Glow(cr, c, c, c - 2, Hex(0xffffff, 0.75));
                Circle(cr, c, c, c * 0.78);
                SetColor(cr, Hex(0xffffff, 0.8));
                cairo_set_line_width(cr, 4);
                cairo_stroke(cr);
            }};
}

AtlasRecipe SquarePads(const std::string& bundle, int panelW, int panelH) {
    AtlasRecipe atlas{bundle, "newtouch", {}};
    for (int lane = 0; lane < kLanes; ++lane) {
        const std::string n = std::to_string(lane);
        atlas.sprites.push_back({"pad_" + n, kPad, kPad, 0.5f, 0.5f, [lane](cairo_t* cr) { SquarePad(cr, lane, false); }});
        atlas.sprites.push_back({"pad_" + n + "_pressed", kPad, kPad, 0.5f, 0.5f, [lane](cairo_t* cr) { SquarePad(cr, lane, true); }});
    }
    atlas.sprites.push_back(Effect(kPad + 24));
    atlas.sprites.push_back({"pad_panel", panelW, panelH, 0.5f, 0.5f, [panelW, panelH](cairo_t* cr) { Panel(cr, panelW, panelH); }});
    return atlas;
}

AtlasRecipe Balls(const std::string& bundle, bool green, int panelW, int panelH) {
    AtlasRecipe atlas{bundle, "newtouch", {}};
    std::vector<std::pair<std::string, Rgba>> sets = {{"ball_red_", Hex(0xf0304a)}};
    if (green) sets.push_back({"ball_green_", Hex(0x2fcf5a)});
    for (const auto& [prefix, color] : sets)
        for (int lane = 0; lane < kLanes; ++lane) {
            const std::string n = std::to_string(lane);
            const Rgba c = color;
            atlas.sprites.push_back({prefix + n, kBall, kBall, 0.5f, 0.5f, [lane, c](cairo_t* cr) { Ball(cr, lane, c, false); }});
            atlas.sprites.push_back(
                {prefix + n + "_pressed", kBall, kBall, 0.5f, 0.5f, [lane, c](cairo_t* cr) { Ball(cr, lane, c, true); }});
        }
    atlas.sprites.push_back(Effect(kBall + 24));
    atlas.sprites.push_back({"pad_panel", panelW, panelH, 0.5f, 0.5f, [panelW, panelH](cairo_t* cr) { Panel(cr, panelW, panelH); }});
    return atlas;
}

}  // namespace

std::vector<AtlasRecipe> PadAtlases() {
    // Landscape panels hold a 3 × 3 pad square each, one per screen side; the portrait panel spans
    // the lower screen's width.
    return {SquarePads("newtouch_1", 440, 440), Balls("newtouch_2", true, 440, 440), SquarePads("newtouch_3", 700, 440),
            Balls("newtouch_4", false, 700, 440)};
}

}  // namespace rhythm_art
