// Shelf packing: sprites sorted tallest first (then widest, then by name, so the order of equal
// sprites never depends on the sort), laid left to right in rows. Every power-of-two width from 256
// to kAtlasMaxSide is tried and the one giving the smallest picture kept (ties: the narrower).
#include "tools/art/atlas_packer.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "tools/art/canvas.h"

namespace rhythm_art {
namespace {

// A width of 0 means that no layout has been found yet. Positions are indexed by the recipe's
// order, not by the order of packing.
struct Placement {
    int width = 0, height = 0;
    std::vector<std::pair<int, int>> at;  // per recipe sprite
};

// Lays the sprites out at one given width. Three sprites of 100 × 50 at width 256 go to x 2 and
// 104; the third would end at 206 + 100 + 2 = 308, so it opens a shelf at y 54, and the height is
// 54 + 50 + 2 = 106.
Placement Shelves(const std::vector<SpriteRecipe>& sprites, const std::vector<std::size_t>& order, int width) {
    Placement p;
    p.width = width;
    p.at.resize(sprites.size());
    int x = kAtlasPadding, y = kAtlasPadding, shelf = 0;
    for (std::size_t i : order) {
        const SpriteRecipe& s = sprites[i];
        // The second condition keeps a sprite that is first on its shelf from opening another,
        // empty one.
        if (x + s.width + kAtlasPadding > width && x > kAtlasPadding) {
            y += shelf + kAtlasPadding;
            x = kAtlasPadding;
            shelf = 0;
        }
        p.at[i] = {x, y};
        x += s.width + kAtlasPadding;
        shelf = std::max(shelf, s.height);
    }
    p.height = y + shelf + kAtlasPadding;
    return p;
}

// Four significant digits at most, without trailing zeros: 0.5 stays 0.5 and a third becomes
// 0.3333.
std::string Number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4g", v);
    return text;
}

// Escapes only quotes and backslashes, so names must not hold control characters.
std::string JsonString(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

}  // namespace

// Checks the recipe, chooses a layout, draws, then encodes. A failure before the atlas canvas
// exists leaves `out` as it was, a later one leaves it partly filled, so use it only when the
// result is true.
bool PackAtlas(const AtlasRecipe& recipe, PackedAtlas& out, std::string& error) {
    const std::string where = "atlas " + recipe.bundle + "/" + recipe.atlas;
    std::set<std::string> names;
    int widest = 0;
    for (const SpriteRecipe& s : recipe.sprites) {
        if (s.width <= 0 || s.height <= 0 || !s.draw) {
            error = where + ": sprite \"" + s.name + "\" has no size or no drawing";
            return false;
        }
        if (!names.insert(s.name).second) {
            error = where + ": sprite name \"" + s.name + "\" used twice";
            return false;
        }
        widest = std::max(widest, s.width);
    }
    if (recipe.sprites.empty()) {
        error = where + ": no sprites";
        return false;
    }
    std::vector<std::size_t> order(recipe.sprites.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Sorts indices, so the recipe's own order survives for the output. Names were checked to be
    // unique above, so no two sprites compare equal and the result is fully determined.
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const SpriteRecipe &l = recipe.sprites[a], &r = recipe.sprites[b];
        if (l.height != r.height) return l.height > r.height;
        if (l.width != r.width) return l.width > r.width;
        return l.name < r.name;
    });
    Placement best;
    for (int width = 256; width <= kAtlasMaxSide; width *= 2) {
        // The widest sprite needs padding on both sides: one of 300 px needs 304, so 256 is passed
        // over and 512 is the first width tried.
        if (widest + 2 * kAtlasPadding > width) continue;
        Placement p = Shelves(recipe.sprites, order, width);
        if (p.height > kAtlasMaxSide) continue;
        // The strict comparison keeps the narrower on a tie: 256 × 200 and 512 × 100 have the same
        // area, and 256 came first.
        if (best.width == 0 || static_cast<long>(p.width) * p.height < static_cast<long>(best.width) * best.height)
            best = std::move(p);
    }
    if (best.width == 0) {
        error = where + ": the sprites do not fit a " + std::to_string(kAtlasMaxSide) + " px square";
        return false;
    }

    Canvas atlas(best.width, best.height);
    if (!atlas.ok()) {
        error = where + ": cannot make a " + std::to_string(best.width) + "x" + std::to_string(best.height) + " canvas";
        return false;
    }
    cairo_t* cr = atlas.context();
    out = PackedAtlas{};
    out.width = best.width;
    out.height = best.height;
    for (std::size_t i = 0; i < recipe.sprites.size(); ++i) {
        const SpriteRecipe& s = recipe.sprites[i];
        // A canvas of its own clips the drawing to the sprite's size and keeps any cairo state or
        // error the recipe leaves behind away from the atlas context.
        Canvas sprite(s.width, s.height);
        if (!sprite.ok()) {
            error = where + ": sprite \"" + s.name + "\": cannot make its canvas";
            return false;
        }
        s.draw(sprite.context());
        // A cairo context keeps its first error and ignores later drawing, so one check after the
        // recipe covers all of its calls.
        if (cairo_status(sprite.context()) != CAIRO_STATUS_SUCCESS) {
            error = where + ": sprite \"" + s.name + "\": " + cairo_status_to_string(cairo_status(sprite.context()));
            return false;
        }
        cairo_surface_flush(sprite.surface());
        const auto [x, y] = best.at[i];
        // The edge pixels repeated one pixel outwards, then the sprite itself.
        cairo_save(cr);
        // Source replaces the pixels instead of blending, pad extension supplies the colours
        // outside the sprite, and nearest filtering copies them unchanged.
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_surface(cr, sprite.surface(), x, y);
        cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
        // One pixel more on each side fills half of the gap. A sprite at x 2, 100 wide, covers
        // columns 1 to 102, and its neighbour at 104 starts at 103, so the two borders meet
        // without overlapping.
        cairo_rectangle(cr, x - 1, y - 1, s.width + 2, s.height + 2);
        cairo_fill(cr);
        cairo_restore(cr);
        out.sprites.push_back({s.name, x, y, s.width, s.height, s.pivotX, s.pivotY});
    }
    if (!EncodePng(atlas.surface(), out.png, error)) {
        error = where + ": " + error;
        return false;
    }
    std::string json = "{\n  \"image\": " + JsonString(recipe.atlas + ".png") + ",\n  \"sprites\": {";
    for (std::size_t i = 0; i < out.sprites.size(); ++i) {
        const PackedSprite& s = out.sprites[i];
        json += (i ? ",\n    " : "\n    ") + JsonString(s.name) + ": {\"rect\": [" + std::to_string(s.x) + ", " +
                std::to_string(s.y) + ", " + std::to_string(s.width) + ", " + std::to_string(s.height) +
                "], \"pivot\": [" + Number(s.pivotX) + ", " + Number(s.pivotY) + "]}";
    }
    json += "\n  }\n}\n";
    out.json = std::move(json);
    return true;
}

// The same checks and error handling for a single picture, without packing or a border. Nothing is
// encoded unless the drawing ended without a cairo error.
bool DrawPicture(const PictureRecipe& recipe, std::vector<std::uint8_t>& png, std::string& error) {
    if (recipe.width <= 0 || recipe.height <= 0 || !recipe.draw) {
        error = "picture " + recipe.name + ": no size or no drawing";
        return false;
    }
    Canvas canvas(recipe.width, recipe.height);
    if (!canvas.ok()) {
        error = "picture " + recipe.name + ": cannot make its canvas";
        return false;
    }
    recipe.draw(canvas.context());
    if (cairo_status(canvas.context()) != CAIRO_STATUS_SUCCESS) {
        error = "picture " + recipe.name + ": " + cairo_status_to_string(cairo_status(canvas.context()));
        return false;
    }
    if (!EncodePng(canvas.surface(), png, error)) {
        error = "picture " + recipe.name + ": " + error;
        return false;
    }
    return true;
}

}  // namespace rhythm_art
