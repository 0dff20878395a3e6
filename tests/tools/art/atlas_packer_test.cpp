/*
 * Packs small made-up atlases and the real stage atlases, then checks layout, pixels and error
 * texts. Recipes go in as drawing functions; a PNG, a JSON and a list of placed rects come out.
 * Two tests write that output to a temporary folder and read it back through the engine's loaders,
 * so packer and engine cannot drift apart on rects or pivots unnoticed. The others compare two
 * runs byte for byte or feed in recipes that must be refused.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/render/image.h"
#include "engine/render/render_device.h"
#include "engine/render/sprite_library.h"
#include "tools/art/atlas_packer.h"

namespace rhythm_art {
namespace {

namespace fs = std::filesystem;

// A sprite filled with one opaque colour, so the atlas shows whose pixels lie where.
SpriteRecipe Solid(const std::string& name, int w, int h, double r, double g, double b, float px = 0.5f, float py = 0.5f) {
    // The colour is captured by value because the drawing runs later, inside PackAtlas, when the
    // parameters of Solid are gone.
    return {name, w, h, px, py, [r, g, b](cairo_t* cr) {
                cairo_set_source_rgb(cr, r, g, b);
                cairo_paint(cr);
            }};
}

// The 24 small sprites all differ in colour, since i % 5, i % 3 and i % 7 together repeat only
// after 105 steps. Sprite 3 is 10 + 111 % 90 = 31 wide and 8 + 159 % 70 = 27 high, with its pivot
// at 0.75, 0.25, so swapped pivot axes would show.
AtlasRecipe Fixture() {
    AtlasRecipe atlas{"test", "fixture", {}};
    // Mixed sizes, one as wide as a whole 256 row, so shelves break and widths are compared.
    for (int i = 0; i < 24; ++i)
        atlas.sprites.push_back(Solid("s" + std::to_string(i), 10 + (i * 37) % 90, 8 + (i * 53) % 70, (i % 5) / 4.0,
                                      (i % 3) / 2.0, (i % 7) / 6.0, 0.25f * (i % 5), 1.0f - 0.25f * (i % 5)));
    atlas.sprites.push_back(Solid("wide", 252, 12, 1, 1, 1, 0, 0.5f));
    return atlas;
}

// The process id keeps test programs that run at the same time out of each other's folder.
fs::path TempDir() {
    const fs::path dir = fs::temp_directory_path() / ("rhythm-art-test-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    return dir;
}

TEST(AtlasPacker, SpritesLieApartInsideThePictureAndTheEngineReadsTheirRects) {
    const AtlasRecipe recipe = Fixture();
    PackedAtlas packed;
    std::string error;
    ASSERT_TRUE(PackAtlas(recipe, packed, error)) << error;
    ASSERT_EQ(packed.sprites.size(), recipe.sprites.size());
    for (std::size_t i = 0; i < packed.sprites.size(); ++i) {
        const PackedSprite& a = packed.sprites[i];
        EXPECT_GE(a.x, kAtlasPadding);
        EXPECT_GE(a.y, kAtlasPadding);
        EXPECT_LE(a.x + a.width + kAtlasPadding, packed.width) << a.name;
        EXPECT_LE(a.y + a.height + kAtlasPadding, packed.height) << a.name;
        // Each pair is looked at once. A gap of the padding on one axis is enough: with a padding
        // of 2, a sprite at x 10 that is 20 wide needs its right neighbour at x 32 or beyond,
        // unless the two already lie apart in y.
        for (std::size_t j = i + 1; j < packed.sprites.size(); ++j) {
            const PackedSprite& b = packed.sprites[j];
            const bool apart = a.x + a.width + kAtlasPadding <= b.x || b.x + b.width + kAtlasPadding <= a.x ||
                               a.y + a.height + kAtlasPadding <= b.y || b.y + b.height + kAtlasPadding <= a.y;
            EXPECT_TRUE(apart) << a.name << " and " << b.name << " are closer than the padding";
        }
    }

    const fs::path dir = TempDir();
    std::ofstream(dir / "fixture.png", std::ios::binary).write(reinterpret_cast<const char*>(packed.png.data()),
                                                              static_cast<std::streamsize>(packed.png.size()));
    std::ofstream(dir / "fixture.json") << packed.json;
    engine::NullRenderDevice device;
    engine::SpriteLibrary library(device);
    ASSERT_TRUE(library.LoadAtlas((dir / "fixture.json").string()).ok());
    auto image = engine::LoadPng((dir / "fixture.png").string());
    ASSERT_TRUE(image.ok());
    EXPECT_EQ(image->width, packed.width);
    EXPECT_EQ(image->height, packed.height);
    // Index i is used for both lists, so this also holds PackAtlas to returning the sprites in
    // recipe order, whatever order it places them in.
    for (std::size_t i = 0; i < recipe.sprites.size(); ++i) {
        const SpriteRecipe& s = recipe.sprites[i];
        const engine::SpriteFrame* frame = library.Find(s.name);
        ASSERT_NE(frame, nullptr) << s.name;
        EXPECT_EQ(frame->rect.x, packed.sprites[i].x);
        EXPECT_EQ(frame->rect.y, packed.sprites[i].y);
        EXPECT_EQ(frame->rect.w, s.width);
        EXPECT_EQ(frame->rect.h, s.height);
        EXPECT_FLOAT_EQ(frame->pivot.x, s.pivotX);
        EXPECT_FLOAT_EQ(frame->pivot.y, s.pivotY);
        // The rect counts from the top of the PNG: its corners carry the sprite's own colour.
        const engine::Image::Pixel expected = image->At(static_cast<int>(frame->rect.x), static_cast<int>(frame->rect.y));
        EXPECT_EQ(expected.a, 255) << s.name;
        // The rect ends before x + w: at x 2 with a width of 10 the last column is 11. The
        // fixture's colours all differ, so a corner that falls on another sprite does not match.
        EXPECT_EQ(image->At(static_cast<int>(frame->rect.x + frame->rect.w - 1), static_cast<int>(frame->rect.y + frame->rect.h - 1)),
                  expected)
            << s.name;
    }
    fs::remove_all(dir);
}

TEST(AtlasPacker, EdgePixelsRepeatIntoTheGapSoFilteringNeverReachesANeighbour) {
    AtlasRecipe recipe{"test", "edge", {Solid("red", 20, 20, 1, 0, 0), Solid("blue", 20, 20, 0, 0, 1)}};
    PackedAtlas packed;
    std::string error;
    ASSERT_TRUE(PackAtlas(recipe, packed, error)) << error;
    const fs::path dir = TempDir();
    const fs::path png = dir / "edge.png";
    std::ofstream(png, std::ios::binary).write(reinterpret_cast<const char*>(packed.png.data()),
                                               static_cast<std::streamsize>(packed.png.size()));
    auto image = engine::LoadPng(png.string());
    ASSERT_TRUE(image.ok());
    for (const PackedSprite& s : packed.sprites) {
        // x - 1 and x + width are the first columns outside the sprite. Linear filtering at the
        // border blends them in, so they must hold the sprite's own colour.
        const auto inside = image->At(s.x, s.y + 5);
        EXPECT_EQ(image->At(s.x - 1, s.y + 5), inside) << s.name;
        EXPECT_EQ(image->At(s.x + s.width, s.y + 5), inside) << s.name;
        EXPECT_EQ(image->At(s.x + 5, s.y - 1), inside) << s.name;
    }
    fs::remove_all(dir);
}

TEST(AtlasPacker, TheSameRecipesGiveTheSameBytes) {
    for (const AtlasRecipe& recipe : StageAtlases()) {
        PackedAtlas first, second;
        std::string error;
        ASSERT_TRUE(PackAtlas(recipe, first, error)) << error;
        ASSERT_TRUE(PackAtlas(recipe, second, error)) << error;
        EXPECT_EQ(first.png, second.png) << recipe.bundle << "/" << recipe.atlas;
        EXPECT_EQ(first.json, second.json) << recipe.bundle << "/" << recipe.atlas;
    }
}

TEST(AtlasPacker, RefusesRecipesItCannotPackNamingTheSprite) {
    // Messages are matched as fragments, so an error may say more around them. The two sprites
    // named x differ in size, so the name alone makes the clash. The huge one is as wide as the
    // largest picture, which leaves no room for the padding beside it.
    const struct {
        const char* name;
        AtlasRecipe recipe;
        const char* message;
    } cases[] = {
        {"no sprites", {"b", "a", {}}, "atlas b/a: no sprites"},
        {"name used twice", {"b", "a", {Solid("x", 4, 4, 1, 1, 1), Solid("x", 5, 5, 1, 1, 1)}}, "sprite name \"x\" used twice"},
        {"no size", {"b", "a", {Solid("flat", 4, 0, 1, 1, 1)}}, "sprite \"flat\" has no size or no drawing"},
        {"no drawing", {"b", "a", {SpriteRecipe{"blank", 4, 4, 0.5f, 0.5f, {}}}}, "sprite \"blank\" has no size or no drawing"},
        {"too wide", {"b", "a", {Solid("huge", kAtlasMaxSide, 4, 1, 1, 1)}}, "do not fit"},
    };
    for (const auto& c : cases) {
        PackedAtlas packed;
        std::string error;
        EXPECT_FALSE(PackAtlas(c.recipe, packed, error)) << c.name;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.name << ": " << error;
    }
}

}  // namespace
}  // namespace rhythm_art
