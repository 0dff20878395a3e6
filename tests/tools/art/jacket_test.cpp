/*
 * Checks the jacket drawings: a JSON recipe and the song's texts go into JacketPicture, which
 * gives back either an error text or a picture whose draw function is then run on a test canvas.
 * The recipes come from the demo songs on disk and from texts written here. Drawings are compared
 * with each other and not with stored pictures, so a design may change its look as long as it
 * stays opaque, repeatable and keeps its title off the sides.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "tests/tools/art/ui_test_pixels.h"
#include "tools/art/art_recipe.h"

namespace rhythm_art {
namespace {

namespace fs = std::filesystem;

const char* kDawn = R"({"design": "dawn", "colors": ["#2b3a67", "#f6b48f", "#ffd27a", "#5a4a6e"], "seed": 11})";

// A refused recipe marks the test as failed but does not stop it, because ASSERT cannot be used in
// a function that returns a value; the caller goes on with whatever out holds.
PictureRecipe Jacket(const std::string& recipe, const JacketText& text = {"Morning Lantern", "Paper Harbor", "아침 등불"}) {
    PictureRecipe out;
    std::string error;
    EXPECT_TRUE(JacketPicture("s001", recipe, text, out, error)) << error;
    return out;
}

TEST(JacketPicture, EveryDemoSongHasItsOwnDesignAndDrawsIt) {
    std::set<std::string> designs;
    int songs = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(RHYTHM_SOURCE_DIR) / "assets/songs")) {
        if (!entry.is_directory()) continue;
        const std::string id = entry.path().filename().string();
        std::ifstream in(entry.path() / "song.json");
        // With exceptions turned off, a broken or missing file gives a discarded value, so the
        // failure names the song instead of ending in a throw.
        const nlohmann::json song = nlohmann::json::parse(in, nullptr, false);
        ASSERT_FALSE(song.is_discarded()) << id;
        ASSERT_TRUE(song.contains("jacketRecipe")) << id;
        const JacketText text{song.value("TitleEng", ""), song.value("ArtistEng", ""), song.value("TitleKor", "")};
        PictureRecipe picture;
        std::string error;
        ASSERT_TRUE(JacketPicture(id, song["jacketRecipe"].dump(), text, picture, error)) << id << ": " << error;
        EXPECT_EQ(picture.name, id);
        EXPECT_EQ(picture.width, 512);
        EXPECT_EQ(picture.height, 512);
        const auto canvas = test::Draw(picture.width, picture.height, picture.draw);
        // A jacket covers its whole square.
        EXPECT_EQ(test::CountAtLeast(*canvas, 255), 512 * 512) << id;
        // The design can be read as a string here because JacketPicture has already accepted the
        // recipe, and it refuses a design that is not a text.
        designs.insert(song["jacketRecipe"]["design"].get<std::string>());
        ++songs;
    }
    // In a folder without songs, 0 designs would equal 0 songs and the next check would pass.
    EXPECT_GT(songs, 0);
    EXPECT_EQ(designs.size(), static_cast<std::size_t>(songs)) << "two demo songs share a design";
}

TEST(JacketPicture, RefusesAWrongRecipeNamingTheField) {
    // The texts pin the order of the checks too: an unknown field is reported before the missing
    // colors, and an unknown design before the wrong number of colors. Colour positions count from
    // 0, so a bad second colour is colors[1].
    const struct {
        const char* recipe;
        const char* field;  // the error starts with this
    } cases[] = {
        {"not json", "jacketRecipe: not JSON"},
        {"[1, 2]", "jacketRecipe: not an object"},
        {R"({"colors": ["#000000", "#000000", "#000000", "#000000"]})", "jacketRecipe.design: missing"},
        {R"({"design": "dawn", "colours": []})", "jacketRecipe.colours: unknown field"},
        {R"({"design": 3})", "jacketRecipe.design: not a text"},
        {R"({"design": "sunset", "colors": []})", "jacketRecipe.design: unknown design \"sunset\""},
        {R"({"design": "dawn", "colors": ["#000000", "#000000"]})", "jacketRecipe.colors: the design \"dawn\" takes 4"},
        {R"({"design": "dawn", "colors": ["#000000", "#12345g", "#000000", "#000000"]})", "jacketRecipe.colors[1]:"},
        {R"({"design": "dawn", "colors": ["#000000", "#000000", "000000", "#000000"]})", "jacketRecipe.colors[2]:"},
        {R"({"design": "dawn", "colors": "#000000"})", "jacketRecipe.colors: not a list"},
        {R"({"design": "dawn", "colors": ["#000000", "#000000", "#000000", "#000000"], "seed": -1})", "jacketRecipe.seed:"},
        {R"({"design": "dawn", "colors": ["#000000", "#000000", "#000000", "#000000"], "seed": 1.5})", "jacketRecipe.seed:"},
    };
    for (const auto& c : cases) {
        PictureRecipe out;
        std::string error;
        EXPECT_FALSE(JacketPicture("s001", c.recipe, {"T", "A", ""}, out, error)) << c.recipe;
        EXPECT_EQ(error.rfind(c.field, 0), 0u) << c.recipe << " -> " << error;
    }
}

TEST(JacketPicture, SameRecipeSameBytesAndTheSeedMovesThings) {
    const PictureRecipe a = Jacket(kDawn), b = Jacket(kDawn);
    const auto bytesA = test::Bytes(*test::Draw(a.width, a.height, a.draw));
    EXPECT_EQ(bytesA, test::Bytes(*test::Draw(b.width, b.height, b.draw)));
    // Only the seed differs from kDawn, 12 against 11, so a design that ignored it would give
    // equal bytes.
    const PictureRecipe other =
        Jacket(R"({"design": "dawn", "colors": ["#2b3a67", "#f6b48f", "#ffd27a", "#5a4a6e"], "seed": 12})");
    EXPECT_NE(bytesA, test::Bytes(*test::Draw(other.width, other.height, other.draw)));
}

// However long a title is, it shrinks to fit: the columns along both sides stay as they are
// under the shortest texts.
TEST(JacketPicture, ALongTitleNeverReachesTheSides) {
    const JacketText shortest{"I", "I", "이"};
    const JacketText longTitle{"The Extraordinarily Long Title Of A Song That Never Ends", "Somebody With A Long Name",
                               "아주 아주 아주 아주 아주 아주 긴 제목의 노래"};
    for (const char* design : {"dawn", "neon", "kites", "clockwork", "starfall", "harbor", "thunder", "circuit"}) {
        const std::string recipe = std::string(R"({"design": ")") + design +
                                   R"(", "colors": ["#223344", "#aa5566", "#ffcc66", "#336699"]})";
        // Both pictures share the design and the colours and leave out the seed, so a pixel that
        // differs can only come from the texts.
        const PictureRecipe plain = Jacket(recipe, shortest), titled = Jacket(recipe, longTitle);
        const auto p = test::Draw(512, 512, plain.draw), t = test::Draw(512, 512, titled.draw);
        int changed = 0;
        // Eight columns on each side over 512 rows make 8192 pixels, each counted at most once
        // however many of its channels differ.
        for (int y = 0; y < 512; ++y)
            for (int x : {0, 1, 2, 3, 4, 5, 6, 7, 504, 505, 506, 507, 508, 509, 510, 511}) {
                int r1, g1, b1, r2, g2, b2;
                test::Rgb(*p, x, y, r1, g1, b1);
                test::Rgb(*t, x, y, r2, g2, b2);
                changed += (r1 != r2 || g1 != g2 || b1 != b2);
            }
        EXPECT_EQ(changed, 0) << design;
    }
}

}  // namespace
}  // namespace rhythm_art
