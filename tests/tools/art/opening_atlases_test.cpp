#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <string>

#include "tests/tools/art/ui_test_pixels.h"
#include "tools/art/art_recipe.h"
#include "tools/art/atlas_packer.h"
#include "tools/art/opening_parts.h"

namespace rhythm_art {
namespace {

struct Found {
    std::string bundle;
    const SpriteRecipe* sprite = nullptr;
};

// Points into `atlases`, which must outlive the map.
std::map<std::string, Found> OpeningSprites(const std::vector<AtlasRecipe>& atlases) {
    std::map<std::string, Found> out;
    for (const AtlasRecipe& atlas : atlases)
        for (const SpriteRecipe& s : atlas.sprites) out[s.name] = {atlas.bundle, &s};
    return out;
}

// The names the login and logo scenes' templates ask for, in the bundles those scenes load, at the
// sizes their layouts assume; the bar's fill grows from its left edge.
TEST(OpeningAtlases, HoldTheScenesSpritesInTheirBundlesAtTheirSizes) {
    const auto atlases = OpeningAtlases();
    const auto sprites = OpeningSprites(atlases);
    const struct {
        const char* name;
        const char* bundle;
        int width, height;
        float pivotX;
    } expected[] = {
        {"login_title_bg", "login", 1920, 1080, 0.5f}, {"login_logo", "login", 900, 300, 0.5f},
        {"patch_bar_frame", "login", 800, 40, 0.5f},   {"patch_bar_fill", "login", 784, 24, 0.0f},
        {"patch_bg", "login", 1000, 240, 0.5f},        {"logo_studio", "logo", 800, 400, 0.5f},
    };
    for (const auto& e : expected) {
        const auto it = sprites.find(e.name);
        ASSERT_NE(it, sprites.end()) << e.name;
        EXPECT_EQ(it->second.bundle, e.bundle) << e.name;
        EXPECT_EQ(it->second.sprite->width, e.width) << e.name;
        EXPECT_EQ(it->second.sprite->height, e.height) << e.name;
        EXPECT_EQ(it->second.sprite->pivotX, e.pivotX) << e.name;
        EXPECT_EQ(it->second.sprite->pivotY, 0.5f) << e.name;
    }
    // The wordmark fits the part of the title that a portrait window still shows.
    EXPECT_LE(kWordmarkWidth, kTitleSafeWidth);
    for (const AtlasRecipe& atlas : atlases) {
        PackedAtlas packed;
        std::string error;
        EXPECT_TRUE(PackAtlas(atlas, packed, error)) << error;
    }
}

// The sprite library is one namespace for every loaded atlas: an opening sprite named like a menu or
// stage sprite would replace it.
TEST(OpeningAtlases, NamesNoSpriteOfTheMenusOrTheStage) {
    std::set<std::string> others;
    for (const auto& group : {StageAtlases(), UiAtlases()})
        for (const AtlasRecipe& atlas : group)
            for (const SpriteRecipe& s : atlas.sprites) others.insert(s.name);
    const auto atlases = OpeningAtlases();
    for (const auto& [name, found] : OpeningSprites(atlases)) EXPECT_FALSE(others.count(name)) << name;
}

// The background covers the screen; everything shown over something else has a transparent ground
// (a clear rim), and the fill is solid along its middle so that a narrow fill still reads as a bar.
// Every drawing comes out the same twice.
TEST(OpeningAtlases, BackgroundIsOpaqueTheRestStandsOnATransparentGround) {
    const auto atlases = OpeningAtlases();
    for (const auto& [name, found] : OpeningSprites(atlases)) {
        const SpriteRecipe& s = *found.sprite;
        const auto canvas = test::Draw(s.width, s.height, s.draw);
        ASSERT_TRUE(canvas->ok()) << name;
        if (name == "login_title_bg") {
            EXPECT_EQ(test::CountAtLeast(*canvas, 255), s.width * s.height) << name;
        } else {
            EXPECT_TRUE(test::RimIsClear(*canvas)) << name;
            EXPECT_GT(test::CountAtLeast(*canvas, 128), s.width * s.height / 10) << name << " is nearly empty";
        }
        if (name == "patch_bar_fill") {
            for (int x = 2; x < s.width - 2; ++x) EXPECT_EQ(test::Alpha(*canvas, x, s.height / 2), 255) << "x " << x;
        }
        EXPECT_EQ(test::Bytes(*canvas), test::Bytes(*test::Draw(s.width, s.height, s.draw))) << name;
    }
}

// The wordmark's ink spans most of its width and stays centred, so a template that centres the
// sprite centres the word.
TEST(OpeningAtlases, WordmarkInkIsWideAndCentred) {
    const auto atlases = OpeningAtlases();
    const auto sprites = OpeningSprites(atlases);
    const SpriteRecipe& s = *sprites.at("login_logo").sprite;
    const auto canvas = test::Draw(s.width, s.height, s.draw);
    int left = s.width, right = -1;
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x)
            if (test::Alpha(*canvas, x, y) >= 128) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    EXPECT_GT(right - left, s.width * 3 / 4);
    EXPECT_LT(std::abs((left + right) / 2 - s.width / 2), 30);
}

}  // namespace
}  // namespace rhythm_art
