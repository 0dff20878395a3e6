// What lands on screen: colours and atlas sprites where they were put, depth order, mirrored sprites,
// fill amounts, letterboxing, panels, particles and frame players.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/render/fill_image.h"
#include "engine/render/frame_player.h"
#include "engine/render/panel.h"
#include "engine/render/particle_system.h"
#include "host_fixture.h"

namespace engine::test {
namespace {

using DrawTest = HostFixture;

// Smaller z is nearer here. The three rectangles overlap on purpose, so each probe has a different
// winner: (150, 0) lies in both near and far, (-150, 0) in both far and the green one, (0, 180) in
// far alone since near stops at y 100, and (-250, -190) in none, which leaves the black
// background.
TEST_F(DrawTest, RectanglesLandAtTheirDesignPositionsInDepthOrder) {
    Rect("far", {0, 0, 50}, {400, 400}, {1, 0, 0, 1});
    Rect("near", {100, 0, 10}, {200, 200}, {0, 0, 1, 1});
    // Created last, so drawing in plain creation order would paint it over far; only sorting by z
    // (60 against 50) hides it.
    Rect("later in the tree but behind", {-100, 0, 60}, {200, 200}, {0, 1, 0, 1});
    auto img = host->CaptureFrame();
    ASSERT_TRUE(img.ok()) << img.error().message;
    EXPECT_EQ(At(*img, *camera, 150, 0), Rgb(0, 0, 255));   // near over far
    EXPECT_EQ(At(*img, *camera, -150, 0), Rgb(255, 0, 0));  // far over the one behind it
    EXPECT_EQ(At(*img, *camera, -250, -190), Rgb(0, 0, 0));
    EXPECT_EQ(At(*img, *camera, 0, 180), Rgb(255, 0, 0));
}

TEST_F(DrawTest, AtlasSpritesByNameAndMissingNamesShowNothing) {
    // A 4x1 atlas: red, green, blue, white pixels, each its own sprite.
    Image atlas(4, 1);
    const Color colors[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 1, 1}};
    for (int i = 0; i < 4; ++i) atlas.Set(i, 0, colors[i]);
    const auto dir = std::filesystem::temp_directory_path() / "engine_draw_test";
    std::filesystem::create_directories(dir);
    ASSERT_TRUE(SavePng(atlas, (dir / "atlas.png").string()));
    // The stream is a temporary that closes at the end of this statement, so the JSON is flushed
    // to disk before LoadAtlas reads it.
    std::ofstream(dir / "atlas.json") << R"({"image": "atlas.png", "sprites": {
        "red": {"rect": [0, 0, 1, 1]}, "green": {"rect": [1, 0, 1, 1]}, "blue": {"rect": [2, 0, 1, 1]}}})";
    ASSERT_TRUE(host->sprites().LoadAtlas((dir / "atlas.json").string()));
    SpriteRenderer* g = Rect("g", {-200, 0, 0}, {200, 200}, {1, 1, 1, 1});
    g->set_sprite("green");
    // The tint multiplies the sprite's colour: blue 255 at alpha 0.5 over black gives about 127.5,
    // hence the tolerance of 2 in the check below.
    SpriteRenderer* b = Rect("b", {200, 0, 0}, {200, 200}, {1, 1, 1, 0.5f});
    b->set_sprite("blue");
    // The tint is opaque white, so falling back to an untextured rectangle would show up as white
    // at (0, 200).
    Rect("missing", {0, 200, 0}, {200, 200}, {1, 1, 1, 1})->set_sprite("no such sprite");
    auto img = host->CaptureFrame();
    ASSERT_TRUE(img.ok());
    EXPECT_EQ(At(*img, *camera, -200, 0), Rgb(0, 255, 0));
    const auto half = At(*img, *camera, 200, 0);
    EXPECT_NEAR(half.b, 128, 2);  // alpha 0.5 over black
    EXPECT_EQ(At(*img, *camera, 0, 200), Rgb(0, 0, 0));
    // Half of the 200 set as the size, not of the sprite's one-pixel source rect.
    EXPECT_FLOAT_EQ(g->BoundsHalfHeight(), 100);
}

TEST_F(DrawTest, AHostThatDrawsOnlyKeptFramesStillPicturesTheFramesItKeeps) {
    HostOptions o = HeadlessOptions();
    o.draw_kept_frames_only = true;
    Start(o);
    SpriteRenderer* r = Rect("red", {0, 0, 0}, {200, 200}, {1, 0, 0, 1});
    // Zeroes the counters so that the quad count below covers just the three frames run next.
    host->device().ResetStats();
    host->RunFrames(3);
    EXPECT_EQ(host->device().stats().quads, 0) << "a frame nobody keeps is not drawn";
    // What changed between kept frames shows in the next one.
    r->color = {0, 1, 0, 1};
    auto img = host->CaptureFrame();
    ASSERT_TRUE(img.ok()) << img.error().message;
    EXPECT_EQ(At(*img, *camera, 0, 0), Rgb(0, 255, 0));
    EXPECT_GT(host->device().stats().quads, 0);
}

// Each message starts with the atlas name, then the JSON path of the bad entry where there is one,
// and is compared in full, so any rewording has to be made here too.
TEST_F(DrawTest, AtlasErrorsNameTheFileAndTheSprite) {
    const struct {
        const char* json;
        const char* message;
    } cases[] = {
        {R"({"sprites": {"a": {"rect": [0, 0, 8, 8]}}})", "mem.json: /sprites/a/rect: outside the 4x4 picture"},
        {R"({"sprites": {"a": {"rect": [0, 0]}}})", "mem.json: /sprites/a/rect: expected [x, y, w, h]"},
        {R"({"sprites": 3})", "mem.json: /sprites: expected an object of sprites"},
        {R"(not json)", "mem.json: not a JSON object"},
    };
    for (const auto& c : cases) {
        // Picture and JSON both come from memory; "mem.json" is just the name that the messages
        // must carry.
        Status s = host->sprites().AddAtlas("mem.json", Image(4, 4), c.json);
        ASSERT_FALSE(s.ok());
        EXPECT_EQ(s.error().message, c.message);
    }
    EXPECT_EQ(host->sprites().LoadAtlas("/nonexistent/a.json").error().message, "/nonexistent/a.json: cannot open the atlas");
}

TEST_F(DrawTest, AMirroredFieldStillDrawsItsSprites) {
    GameObject* field = world().CreateObject("field");
    // Half turns about y and z add up to a half turn about x: (x, y) becomes (x, -y), so the note
    // at (200, 100) shows at (200, -100). The quad is then seen from its back, and culling back
    // faces would lose it.
    field->transform().set_localEulerAngles({0, 180, 180});
    Rect("note", {200, 100, 0}, {100, 100}, {1, 1, 0, 1}, field);
    auto img = host->CaptureFrame();
    ASSERT_TRUE(img.ok());
    EXPECT_EQ(At(*img, *camera, 200, -100), Rgb(255, 255, 0));
    EXPECT_EQ(At(*img, *camera, 200, 100), Rgb(0, 0, 0));
}

TEST_F(DrawTest, FillAmountsShowPartOfTheSprite) {
    // Builds one 200x200 white fill image centred at x; a method name other than "radial" or
    // "vertical" means horizontal.
    auto make = [&](const char* name, float x, const char* method, float amount) {
        GameObject* o = world().CreateObject(name);
        o->transform().set_localPosition({x, 0, 0});
        auto* f = o->AddComponent<FillImage>();
        f->set_size({200, 200});
        f->color = {1, 1, 1, 1};
        f->method = std::string(method) == "radial" ? FillImage::Method::kRadial
                    : std::string(method) == "vertical" ? FillImage::Method::kVertical
                                                        : FillImage::Method::kHorizontal;
        f->set_fill_amount(amount);
        return f;
    };
    // Spans x -500 to -300, so a quarter fill ends at -450: the probe at -480 is lit and the one
    // at -420 is not.
    make("h", -400, "horizontal", 0.25f);
    make("v", 0, "vertical", 0.5f);
    make("r", 400, "radial", 0.25f);
    auto img = host->CaptureFrame();
    ASSERT_TRUE(img.ok());
    const struct {
        float x, y;
        bool lit;
    } probes[] = {
        {-480, 0, true},   {-420, 0, false}, {-320, 0, false},  // a quarter from the left
        {0, -50, true},    {0, 50, false},                      // the lower half
        {450, 50, true},   {350, 50, false}, {450, -50, false}, // clockwise from the top: the top-right quarter
    };
    // Compares two booleans: a lit probe must be pure white, and an unlit one may be any other
    // colour.
    for (const auto& p : probes) EXPECT_EQ(At(*img, *camera, p.x, p.y) == Rgb(255, 255, 255), p.lit) << p.x << "," << p.y;
}

TEST_F(DrawTest, LetterboxKeepsTheStageAspectInAnyWindow) {
    // A square window forces bars on a 16:9 stage. The probes below use window pixels rather than
    // design positions, which is why the width is asserted first.
    Start(HeadlessOptions(400, 400));
    Rect("stage", {0, 0, 0}, {1280, 720}, {0, 1, 0, 1});
    auto img = host->CaptureFrame();
    ASSERT_TRUE(img.ok());
    ASSERT_EQ(img->width, 400);
    EXPECT_EQ(img->At(200, 200), Rgb(0, 255, 0));
    EXPECT_EQ(img->At(200, 5), Rgb(0, 0, 0));    // bar above
    EXPECT_EQ(img->At(200, 394), Rgb(0, 0, 0));  // bar below
    // The bars are (400 - 225) / 2 = 87.5 pixels high, so row 90 is just inside the stage's upper
    // edge.
    EXPECT_EQ(img->At(200, 200 - 112 + 2), Rgb(0, 255, 0));  // 400 / (16/9) = 225 high
}

// Panel depth outranks z: the popup at depth 10 covers the screen at depth 1 although the screen's
// sprite is nearer. At (250, 0) the popup has already ended at x 150, so the blue shows.
TEST_F(DrawTest, PanelsOrderDepthFadeAndClip) {
    GameObject* top = world().CreateObject("popup");
    top->AddComponent<Panel>()->depth = 10;
    GameObject* bottom = world().CreateObject("screen");
    bottom->AddComponent<Panel>()->depth = 1;
    Rect("popup bg", {0, 0, 0}, {300, 300}, {1, 0, 0, 1}, top);
    Rect("screen bg", {0, 0, -50}, {600, 600}, {0, 0, 1, 1}, bottom);  // nearer, but in a lower panel
    GameObject* clipper = world().CreateObject("clipper");
    // Far enough left that the blue background, which ends at x -300, is not behind the clip area;
    // the half-transparent green therefore blends with black.
    clipper->transform().set_localPosition({-450, 0, 0});
    auto* clip = clipper->AddComponent<Panel>();
    clip->clip = true;
    clip->clip_size = {100, 100};
    // Fades the child, whose own alpha is 1: green 255 * 0.5 is about 128.
    clip->alpha = 0.5f;
    Rect("clipped", {0, 0, 0}, {300, 300}, {0, 1, 0, 1}, clipper);
    auto img = host->CaptureFrame();
    ASSERT_TRUE(img.ok());
    EXPECT_EQ(At(*img, *camera, 0, 0), Rgb(255, 0, 0));
    EXPECT_EQ(At(*img, *camera, 250, 0), Rgb(0, 0, 255));
    EXPECT_NEAR(At(*img, *camera, -450, 0).g, 128, 2);
    // The sprite reaches y 150 here, so only the 100-high clip can make this point black.
    EXPECT_EQ(At(*img, *camera, -450, 100), Rgb(0, 0, 0));  // outside the clip
}

TEST_F(DrawTest, ParticlesFlyAndDieAndAFramePlayerEndsOnce) {
    GameObject* fx = world().CreateObject("TapEffect");
    auto* ps = fx->AddComponent<ParticleSystem>();
    ps->lifetime = 0.5f;
    ps->start_size = 40;
    ps->Emit(20);
    EXPECT_EQ(ps->alive(), 20u);
    host->Advance(0.25);
    EXPECT_EQ(ps->alive(), 20u);
    // Brings the total to 0.55 s, past the 0.5 s lifetime; at 0.25 s all 20 were still alive.
    host->Advance(0.3);
    EXPECT_EQ(ps->alive(), 0u);

    GameObject* video = world().CreateObject("video");
    auto* screen = video->AddComponent<SpriteRenderer>();
    // The player shows its frames through the SpriteRenderer on the same object, so the checks
    // read the sprite name from there.
    auto* player = video->AddComponent<FramePlayer>();
    player->frames = {"f1", "f2", "f3"};
    // Each frame lasts 0.1 s and the three together 0.3 s, so 0.15 s further on the second one is
    // up.
    player->fps = 10;
    int ended = 0;
    player->on_end.Connect([&] { ++ended; });
    host->RunFrames(1);
    EXPECT_EQ(screen->sprite(), "f1");
    host->Advance(0.15);
    EXPECT_EQ(screen->sprite(), "f2");
    // Runs far beyond the end: the last frame must stay on screen and on_end must not fire again.
    host->Advance(1.0);
    EXPECT_EQ(screen->sprite(), "f3");
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(player->is_playing());
}

}  // namespace
}  // namespace engine::test
