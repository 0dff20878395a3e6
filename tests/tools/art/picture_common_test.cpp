#include <gtest/gtest.h>

#include <map>
#include <string>

#include "tests/tools/art/ui_test_pixels.h"
#include "tools/art/art_recipe.h"

namespace rhythm_art {
namespace {

std::map<std::string, PictureRecipe> PicturesByName() {
    std::map<std::string, PictureRecipe> out;
    for (PictureRecipe& p : CommonPictures()) out.emplace(p.name, std::move(p));
    return out;
}

// Every common picture is there, fully opaque (they are shown as whole screens and panels), and
// drawn the same twice.
TEST(CommonPictures, AreAllThereOpaqueAndRepeatable) {
    const auto pictures = PicturesByName();
    for (const char* name : {"loading_1", "loading_2", "loading_3", "noticepopup", "updateinfo_kr", "updateinfo_en"}) {
        const auto it = pictures.find(name);
        ASSERT_NE(it, pictures.end()) << name;
        const PictureRecipe& p = it->second;
        const auto first = test::Draw(p.width, p.height, p.draw);
        ASSERT_TRUE(first->ok()) << name;
        EXPECT_EQ(test::CountAtLeast(*first, 255), p.width * p.height) << name;
        EXPECT_EQ(test::Bytes(*first), test::Bytes(*test::Draw(p.width, p.height, p.draw))) << name;
    }
}

// The loading screen writes its tip in white over the bottom of the picture: the pictures are
// landscape and their bottom band is dark enough for that text to read.
TEST(CommonPictures, LoadingPicturesAreLandscapeWithADarkTipBand) {
    const auto pictures = PicturesByName();
    for (const char* name : {"loading_1", "loading_2", "loading_3"}) {
        const PictureRecipe& p = pictures.at(name);
        EXPECT_GT(p.width, p.height) << name;
        const auto canvas = test::Draw(p.width, p.height, p.draw);
        double luminance = 0;
        int n = 0;
        for (int y = p.height - 100; y < p.height; ++y)
            for (int x = 0; x < p.width; x += 4) {
                int r, g, b;
                test::Rgb(*canvas, x, y, r, g, b);
                luminance += (0.2126 * r + 0.7152 * g + 0.0722 * b) / 255.0;
                ++n;
            }
        EXPECT_LT(luminance / n, 0.25) << name;
    }
}

}  // namespace
}  // namespace rhythm_art
