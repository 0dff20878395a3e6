#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>

#include "tests/tools/art/ui_test_pixels.h"
#include "tools/art/art_recipe.h"
#include "tools/art/atlas_packer.h"

namespace rhythm_art {
namespace {

// Sprite name -> bundle, for every atlas of the menus.
std::map<std::string, std::string> BundleOfSprite() {
    std::map<std::string, std::string> out;
    for (const AtlasRecipe& atlas : UiAtlases())
        for (const SpriteRecipe& sprite : atlas.sprites) out.emplace(sprite.name, atlas.bundle);
    return out;
}

std::vector<std::string> RequiredUiNames() {
    std::vector<std::string> names;
    for (const char* g : {"sss", "ss", "s", "aaa", "aa", "a", "b", "c", "d", "f"}) {
        names.push_back(std::string("grade_") + g);
        names.push_back(std::string("score_") + g);
    }
    for (int level = 1; level <= 30; ++level) {
        char name[32];
        std::snprintf(name, sizeof name, "channel_level_%02d", level);
        names.push_back(name);
    }
    for (int series = 1; series <= 9; ++series) names.push_back("Series" + std::to_string(series));
    const char* fixed[] = {
        "score_new", "money_icon_goldshoes", "money_icon_shoes", "money_icon_RBshoes", "money_icon_pp",
        "channel_icon_alltune", "channel_icon_freetune", "channel_icon_shoe", "channel_icon_goldshoeshoe",
        "channel_icon_drop", "channel_icon_origin", "channel_level_All", "stepball_red", "stepball_red_select",
        "stepball_green", "stepball_green_select", "001", "002", "003", "004",
        // The song card and its lock and download icons.
        "card_bg", "card_frame", "card_select", "card_lockbg", "lock", "lock_goldshoes", "lock_shoes", "lock_drop",
        "lock_daily", "icon_download",
        // The icon paths the quest, shop and attendance tables use.
        "icon_quest_play", "icon_quest_grade", "icon_quest_clear", "icon_quest_unlock", "icon_quest_shoes",
        "icon_quest_ads", "icon_quest_attend", "icon_quest_level", "icon_shop_goldshoes_1", "icon_shop_goldshoes_2",
        "icon_shop_goldshoes_3", "icon_shop_shoes_1", "icon_shop_shoes_2", "icon_shop_rbshoes", "icon_shop_pp",
        "icon_shop_song", "icon_shop_package", "icon_check_goldshoes", "icon_check_shoes", "icon_check_rbshoes",
        "icon_check_pp", "icon_check_song"};
    names.insert(names.end(), std::begin(fixed), std::end(fixed));
    return names;
}

TEST(UiAtlases, HoldEverySpriteNameTheMenusAskFor) {
    const auto bundles = BundleOfSprite();
    for (const std::string& name : RequiredUiNames()) {
        const auto it = bundles.find(name);
        ASSERT_NE(it, bundles.end()) << name;
        EXPECT_EQ(it->second, "ui") << name;
    }
    // The shop popup loads its two goods pictures from its own bundle.
    for (const char* name : {"sprite_goldshoes", "sprite_shoes"}) {
        const auto it = bundles.find(name);
        ASSERT_NE(it, bundles.end()) << name;
        EXPECT_EQ(it->second, "shoppopup") << name;
    }
}

TEST(UiAtlases, NamesAreUniqueAndBundleNamesLowerCase) {
    std::set<std::string> seen;
    for (const AtlasRecipe& atlas : UiAtlases()) {
        for (const std::string& n : {atlas.bundle, atlas.atlas})
            for (char c : n) EXPECT_TRUE((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_') << n;
        for (const SpriteRecipe& sprite : atlas.sprites) EXPECT_TRUE(seen.insert(sprite.name).second) << sprite.name;
    }
}

// Every sprite shows something solid (at least the two thirds of the see-through lock cover) and
// leaves its outermost pixels clear: a sprite whose drawing runs into its border is clipped when
// drawn and bleeds into its neighbours in the atlas.
TEST(UiAtlases, EverySpriteHasInkAndAClearRim) {
    for (const AtlasRecipe& atlas : UiAtlases())
        for (const SpriteRecipe& sprite : atlas.sprites) {
            ASSERT_GT(sprite.width, 2) << sprite.name;
            ASSERT_GT(sprite.height, 2) << sprite.name;
            ASSERT_TRUE(sprite.draw) << sprite.name;
            const auto canvas = test::Draw(sprite.width, sprite.height, sprite.draw);
            ASSERT_TRUE(canvas->ok()) << sprite.name;
            EXPECT_GT(test::CountAtLeast(*canvas, 160), 0) << sprite.name << " has no solid pixel";
            EXPECT_TRUE(test::RimIsClear(*canvas)) << sprite.name << " touches its border";
        }
}

TEST(UiAtlases, DrawTheSameBytesTwice) {
    const auto first = UiAtlases(), second = UiAtlases();
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t a = 0; a < first.size(); ++a)
        for (std::size_t s = 0; s < first[a].sprites.size(); ++s) {
            const SpriteRecipe& x = first[a].sprites[s];
            const SpriteRecipe& y = second[a].sprites[s];
            EXPECT_EQ(test::Bytes(*test::Draw(x.width, x.height, x.draw)), test::Bytes(*test::Draw(y.width, y.height, y.draw)))
                << x.name;
        }
}

// Each atlas fits the packer's largest picture.
TEST(UiAtlases, EveryAtlasPacks) {
    for (const AtlasRecipe& atlas : UiAtlases()) {
        PackedAtlas packed;
        std::string error;
        EXPECT_TRUE(PackAtlas(atlas, packed, error)) << atlas.atlas << ": " << error;
        EXPECT_EQ(packed.sprites.size(), atlas.sprites.size()) << atlas.atlas;
    }
}

// The four spinner frames are four different pictures (a spinner that does not turn looks stuck).
TEST(UiAtlases, SpinnerFramesDiffer) {
    std::set<std::vector<std::uint8_t>> frames;
    for (const AtlasRecipe& atlas : UiAtlases())
        for (const SpriteRecipe& sprite : atlas.sprites)
            if (sprite.name.size() == 3 && sprite.name.rfind("00", 0) == 0)
                frames.insert(test::Bytes(*test::Draw(sprite.width, sprite.height, sprite.draw)));
    EXPECT_EQ(frames.size(), 4u);
}

}  // namespace
}  // namespace rhythm_art
