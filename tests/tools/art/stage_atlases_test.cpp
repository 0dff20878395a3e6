/*
 * Holds the stage's drawings to what the stage needs, from the sprite names in each bundle to the
 * shapes and borders of the sprites. The tests build the recipes with StageAtlases, find sprites
 * by name and mostly draw them straight onto a test canvas, without the packer. Only the last test
 * packs, writes a PNG and loads it with the engine. The shape tests pass over sprites they do not
 * find, so a required sprite that is gone is caught by the first test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include <unistd.h>

#include "engine/render/image.h"
#include "tests/tools/art/ui_test_pixels.h"
#include "tools/art/art_recipe.h"
#include "tools/art/atlas_packer.h"

namespace rhythm_art {
namespace {

// The result points into the caller's vector, so the vector must outlive it; null means that no
// atlas has the bundle.
const AtlasRecipe* FindAtlas(const std::vector<AtlasRecipe>& atlases, const std::string& bundle) {
    for (const AtlasRecipe& a : atlases)
        if (a.bundle == bundle) return &a;
    return nullptr;
}

const SpriteRecipe* FindSprite(const AtlasRecipe& atlas, const std::string& name) {
    for (const SpriteRecipe& s : atlas.sprites)
        if (s.name == name) return &s;
    return nullptr;
}

// Counts from 0 and puts the number between the two parts: base_arrow_, 5 and _pressed give
// base_arrow_0_pressed to base_arrow_4_pressed.
std::vector<std::string> Numbered(const std::string& prefix, int count, const std::string& suffix = "") {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) names.push_back(prefix + std::to_string(i) + suffix);
    return names;
}

TEST(StageAtlases, EveryBundleHoldsTheSpritesTheStageAsksFor) {
    const auto atlases = StageAtlases();
    std::map<std::string, std::vector<std::string>> required;
    auto& stage = required["stage"];
    for (const char* n : {"grade_RBperfect", "grade_perfect", "grade_great", "grade_good", "grade_bad", "grade_miss", "combo",
                          "gauge_frame", "gauge_fill", "gauge_cursor", "timebar_frame", "timebar_fill", "pause_button",
                          "pause_button_pressed", "skip_button", "stage_failed", "full_combo", "lane_field", "countdown_ring"})
        stage.push_back(n);
    for (const auto& names : {Numbered("ingame_combo_number_", 10), Numbered("base_arrow_", 5), Numbered("base_arrow_", 5, "_pressed"),
                              Numbered("lane_beam_", 5)})
        stage.insert(stage.end(), names.begin(), names.end());
    // Lanes count from 0 but explosion frames from 1, so the 20 names run from explosion_0_1 to
    // explosion_4_4.
    for (int lane = 0; lane < 5; ++lane)
        for (int frame = 1; frame <= 4; ++frame) stage.push_back("explosion_" + std::to_string(lane) + "_" + std::to_string(frame));
    for (const char* skin : {"noteskin_1", "noteskin_2", "noteskin_3", "noteskin_4", "noteskin_5"})
        for (const char* part : {"arrow_", "long_head_", "long_body_", "long_tail_"}) {
            const auto names = Numbered(part, 5);
            required[skin].insert(required[skin].end(), names.begin(), names.end());
        }
    const std::map<std::string, std::vector<std::string>> pads = {
        {"newtouch_1", Numbered("pad_", 5)},
        {"newtouch_2", Numbered("ball_green_", 5, "_pressed")},
        {"newtouch_3", Numbered("pad_", 5, "_pressed")},
        {"newtouch_4", Numbered("ball_red_", 5, "_pressed")},
    };
    for (const auto& [bundle, names] : pads) {
        required[bundle] = names;
        required[bundle].push_back("pad_panel");
        required[bundle].push_back("pad_effect");
    }
    for (const auto& [bundle, names] : required) {
        const AtlasRecipe* atlas = FindAtlas(atlases, bundle);
        ASSERT_NE(atlas, nullptr) << bundle;
        for (const auto& name : names) EXPECT_NE(FindSprite(*atlas, name), nullptr) << bundle << ": " << name;
    }
    // The stage's bars are sized by the stage: the time bar's fill is 992 wide and the gauge's
    // fill spans the cursor's ±485.
    const AtlasRecipe& hud = *FindAtlas(atlases, "stage");
    EXPECT_EQ(FindSprite(hud, "timebar_fill")->width, 992);
    EXPECT_EQ(FindSprite(hud, "gauge_fill")->width, 970);
}

// An arrow's head is wider than its shaft: across the arrow's axis, the ink on the side it points
// to reaches further out than on the other side. The centre lane is square: both sides alike.
// (The pads draw the same shape over an opaque pad, where ink alone cannot show it.)
TEST(StageAtlases, EveryLaneArrowPointsItsLanesWay) {
    // Angles turn clockwise from straight up. With y growing downwards the direction is (sin,
    // -cos): lane 0 at -135 degrees gives about (-0.71, 0.71), down and left, and lane 3 at 45
    // degrees gives (0.71, -0.71), up and right. Lane 2 points nowhere; its 0 only sets the axis
    // that splits the square.
    const double kAngles[5] = {-3 * M_PI / 4, -M_PI / 4, 0, M_PI / 4, 3 * M_PI / 4};
    for (const AtlasRecipe& atlas : StageAtlases()) {
        for (int lane = 0; lane < 5; ++lane) {
            for (const std::string prefix : {"arrow_", "long_head_", "base_arrow_"}) {
                const SpriteRecipe* s = FindSprite(atlas, prefix + std::to_string(lane));
                if (!s) continue;
                auto canvas = test::Draw(s->width, s->height, s->draw);
                const double cx = s->width / 2.0, cy = s->height / 2.0;
                const double dx = std::sin(kAngles[lane]), dy = -std::cos(kAngles[lane]);
                // How far the opaque ink reaches sideways, on the tip's half and on the tail's half.
                double tipSpread = 0, tailSpread = 0;
                for (int y = 0; y < s->height; ++y)
                    for (int x = 0; x < s->width; ++x) {
                        // Half-transparent pixels such as smoothed edges are left out, so only the
                        // solid shape is measured.
                        if (test::Alpha(*canvas, x, y) < 250) continue;
                        const double px = x + 0.5 - cx, py = y + 0.5 - cy;
                        // The dot product is the distance along the arrow, positive towards the
                        // tip; the cross product is the distance from its axis. In lane 3 a point
                        // 20 right of and 20 above the centre has along = 28.3 and across = 0, so
                        // it lies on the axis, on the tip's side.
                        const double along = px * dx + py * dy, across = std::abs(px * dy - py * dx);
                        if (std::abs(along) < 4) continue;
                        (along > 0 ? tipSpread : tailSpread) = std::max(along > 0 ? tipSpread : tailSpread, across);
                    }
                const std::string what = atlas.bundle + "/" + s->name;
                if (lane == 2) {
                    EXPECT_NEAR(tipSpread, tailSpread, 3) << what;
                } else {
                    // With a tail spread of 20 pixels the tip must reach beyond 26.
                    EXPECT_GT(tipSpread, tailSpread * 1.3) << what << ": " << tipSpread << " vs " << tailSpread;
                }
            }
        }
    }
}

TEST(StageAtlases, NotesAndPadsStayInsideTheirSprites) {
    for (const AtlasRecipe& atlas : StageAtlases())
        for (const SpriteRecipe& s : atlas.sprites) {
            // These may reach their edges. A body tile, for one, has to join its next copy, and a
            // clear rim would leave gaps in the bar.
            if (s.name.starts_with("long_body_") || s.name.starts_with("long_tail_") || s.name.starts_with("lane_")) continue;
            if (s.name.starts_with("gauge_fill") || s.name.starts_with("timebar_fill")) continue;
            auto canvas = test::Draw(s.width, s.height, s.draw);
            EXPECT_TRUE(test::RimIsClear(*canvas)) << atlas.bundle << "/" << s.name << " touches its edge";
            // Explosions fade out over their frames; every other sprite has solid ink.
            if (!s.name.starts_with("explosion_")) {
                // A fiftieth of the area must be nearly opaque: a 100 by 100 sprite needs more
                // than 200 such pixels.
                EXPECT_GT(test::CountAtLeast(*canvas, 200), s.width * s.height / 50) << atlas.bundle << "/" << s.name << " is nearly empty";
            }
        }
}

// A long note's bar repeats its tile: the step from its last row to its first is no larger than
// the largest step between two rows inside it.
TEST(StageAtlases, LongNoteBodiesTileWithoutASeam) {
    for (const AtlasRecipe& atlas : StageAtlases())
        for (const SpriteRecipe& s : atlas.sprites) {
            if (!s.name.starts_with("long_body_")) continue;
            auto canvas = test::Draw(s.width, s.height, s.draw);
            // The step between two rows is the largest difference in any colour channel or in
            // alpha, in any column, so one bad pixel is enough to show.
            auto rowStep = [&](int a, int b) {
                int most = 0;
                for (int x = 0; x < s.width; ++x) {
                    int r1, g1, b1, r2, g2, b2;
                    test::Rgb(*canvas, x, a, r1, g1, b1);
                    test::Rgb(*canvas, x, b, r2, g2, b2);
                    most = std::max({most, std::abs(r1 - r2), std::abs(g1 - g2), std::abs(b1 - b2),
                                     std::abs(test::Alpha(*canvas, x, a) - test::Alpha(*canvas, x, b))});
                }
                return most;
            };
            int inside = 0;
            for (int y = 0; y + 1 < s.height; ++y) inside = std::max(inside, rowStep(y, y + 1));
            // The limit comes from the tile itself: if neighbouring rows differ by 6 at most, the
            // wrap from the last row to the first may differ by 6 too, but not by 7. A tile whose
            // rows are all equal allows no step at all.
            EXPECT_LE(rowStep(s.height - 1, 0), inside) << atlas.bundle << "/" << s.name;
        }
}

// The packed picture holds each arrow exactly where its rect says.
TEST(StageAtlases, PackedArrowsSitAtTheirRects) {
    const auto dir = std::filesystem::temp_directory_path() / ("rhythm-stage-art-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    for (const AtlasRecipe& atlas : StageAtlases()) {
        if (!atlas.bundle.starts_with("noteskin_")) continue;
        PackedAtlas packed;
        std::string error;
        ASSERT_TRUE(PackAtlas(atlas, packed, error)) << error;
        const auto png = dir / (atlas.bundle + ".png");
        // The stream is a temporary that closes at the end of the statement, so LoadPng finds the
        // whole file.
        std::ofstream(png, std::ios::binary).write(reinterpret_cast<const char*>(packed.png.data()),
                                                   static_cast<std::streamsize>(packed.png.size()));
        auto image = engine::LoadPng(png.string());
        ASSERT_TRUE(image.ok());
        for (const PackedSprite& p : packed.sprites) {
            if (!p.name.starts_with("arrow_")) continue;
            auto alone = test::Draw(p.width, p.height, FindSprite(atlas, p.name)->draw);
            int differ = 0;
            // Alpha outlines the arrow, so a rect that is off by one pixel already gives
            // differences along its edge.
            for (int y = 0; y < p.height; ++y)
                for (int x = 0; x < p.width; ++x) differ += image->At(p.x + x, p.y + y).a != test::Alpha(*alone, x, y);
            EXPECT_EQ(differ, 0) << atlas.bundle << "/" << p.name;
            // Two fully clear pictures would also match above; ink in the middle shows that there
            // is an arrow.
            EXPECT_GE(image->At(p.x + p.width / 2, p.y + p.height / 2).a, 200) << p.name;
        }
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace rhythm_art
