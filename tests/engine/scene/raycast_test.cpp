// Cameras and ray casts: conversions with letterboxing, nearest hit on the tested layer, NaN points.
#include "engine/scene/physics.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/box_collider.h"
#include "engine/scene/camera.h"
#include "scene_fixture.h"

namespace engine::test {
namespace {

// Checks how the camera converts between screen pixels and world points, and how ray casts and
// trigger volumes build on collider transforms and layers. Each ray cast test starts from a 1280 x
// 720 screen and a camera at z -100, so stage points lie at depth 100 and one pixel is one design
// unit: screen x is 640 + world x, screen y is 360 - world y. Tests place pads in that space, then
// cast through pixels chosen to fall on or beside them. The trigger test at the end uses its own
// world and steps frames, because its events arrive over time.
struct RaycastTest : ::testing::Test {
    WorldFixture f;
    Camera* camera = nullptr;
    void SetUp() override {
        f.world.set_screen_size({1280, 720});
        GameObject* cam = f.world.CreateObject("StageCamera");
        cam->transform().set_localPosition({0, 0, -100});
        camera = cam->AddComponent<Camera>();
        camera->design_height = 720;
        camera->aspect = 16.0f / 9.0f;
    }
    // The default size has no depth, so a pad is a flat plate facing the camera and its z alone
    // decides which pad is nearer. The collider is returned so that a test can compare it with the
    // one in a hit.
    BoxCollider* Pad(const char* name, const char* layer, Vec3 at, Vec3 size = {100, 100, 0}) {
        GameObject* o = f.world.CreateObject(name);
        o->set_layer(Layers::NameToLayer(layer));
        o->transform().set_localPosition(at);
        auto* b = o->AddComponent<BoxCollider>();
        b->size = size;
        return b;
    }
};

// Each case is a pair that must convert both ways. The depth of 100 passed in cancels the camera's
// z of -100, which is why the expected world z is 0. In the pillarboxed case the stage is 1280
// wide in a 2560 window, so each bar is (2560 - 1280) / 2 = 640 pixels.
TEST_F(RaycastTest, ScreenPointsMapToTheDesignSpaceThroughTheLetterbox) {
    const struct {
        Vec2 screen_size;
        Vec2 screen;
        Vec3 world;
    } cases[] = {
        {{1280, 720}, {640, 360}, {0, 0, 0}},
        {{1280, 720}, {0, 0}, {-640, 360, 0}},        // top left of the screen is the top left of the stage
        {{1280, 720}, {1280, 720}, {640, -360, 0}},
        {{2560, 720}, {640, 0}, {-640, 360, 0}},      // pillarboxed: the stage starts 640 px in
        {{1280, 1280}, {0, 280}, {-640, 360, 0}},     // letterboxed: bars of 280 px above and below
    };
    for (const auto& c : cases) {
        // The new size has to count at once: no frame runs between this call and the conversions.
        f.world.set_screen_size(c.screen_size);
        const Vec3 w = camera->ScreenToWorld({c.screen.x, c.screen.y, 100});
        EXPECT_NEAR(w.x, c.world.x, 1e-3) << c.screen.x << "," << c.screen.y;
        EXPECT_NEAR(w.y, c.world.y, 1e-3) << c.screen.x << "," << c.screen.y;
        EXPECT_NEAR(w.z, c.world.z, 1e-3);
        const Vec3 back = camera->WorldToScreen(w);
        EXPECT_NEAR(back.x, c.screen.x, 1e-2);
        EXPECT_NEAR(back.y, c.screen.y, 1e-2);
    }
}

// The height is fitted first, and the minimum width takes over only when that would show too
// little. At 720 x 1280, 1080 units of height give 1080 * 720 / 1280 = 607.5 across, below 1080,
// so the width becomes 1080 and the height 1080 * 1280 / 720 = 1920.
TEST_F(RaycastTest, AMinimumWidthFitsTheWidthOnANarrowScreenAndTheHeightOtherwise) {
    // The UI camera: 1080 units high, at least 1080 wide, filling the window.
    camera->aspect = 0;
    camera->design_height = 1080;
    camera->design_min_width = 1080;
    const struct {
        Vec2 screen_size;
        float width, height;
    } cases[] = {
        {{1920, 1080}, 1920, 1080},  // landscape: the height is fitted, the width follows
        {{1080, 1080}, 1080, 1080},  // square: both just fit
        {{720, 1280}, 1080, 1920},   // portrait: the width is fitted, the view grows taller
    };
    for (const auto& c : cases) {
        f.world.set_screen_size(c.screen_size);
        EXPECT_NEAR(camera->ViewWidth(), c.width, 1e-2) << c.screen_size.x;
        EXPECT_NEAR(camera->ViewHeight(), c.height, 1e-2) << c.screen_size.x;
        // The screen's corners are the view's corners, both ways, and drawing agrees with the points.
        const Vec3 corner = camera->ScreenToWorld({c.screen_size.x, 0, 100});
        EXPECT_NEAR(corner.x, c.width / 2, 1e-2);
        EXPECT_NEAR(corner.y, c.height / 2, 1e-2);
        const Vec3 back = camera->WorldToScreen({-c.width / 2, -c.height / 2, 0});
        EXPECT_NEAR(back.x, 0, 1e-2);
        EXPECT_NEAR(back.y, c.screen_size.y, 1e-2);
        // The matrix is a separate route from world to screen. If it disagreed with the point
        // conversions, sprites would be drawn away from where touches find them.
        const Vec3 drawn = camera->WorldToScreenMatrix().TransformPoint({c.width / 2, -c.height / 2, 0});
        EXPECT_NEAR(drawn.x, c.screen_size.x, 1e-2);
        EXPECT_NEAR(drawn.y, c.screen_size.y, 1e-2);
    }
    // Without the minimum a portrait window shows only 607.5 units across.
    camera->design_min_width = 0;
    f.world.set_screen_size({720, 1280});
    EXPECT_NEAR(camera->ViewWidth(), 607.5f, 1e-2);
    EXPECT_NEAR(camera->ViewHeight(), 1080, 1e-2);
}

// The camera is at z -100, so the distances are 101 for the Touch2 pad, 105 for front and 120 for
// behind. The Touch2 pad is nearest of all and must not hide front when only Touch1 is tested.
TEST_F(RaycastTest, OnlyTheNearestColliderOnTheTestedLayerCounts) {
    BoxCollider* front = Pad("front", "Touch1", {0, 0, 5});
    Pad("behind", "Touch1", {0, 0, 20});
    BoxCollider* other_layer = Pad("closer but Touch2", "Touch2", {0, 0, 1});
    auto hit = RaycastFromCamera(*camera, {640, 360}, Layers::GetMask({"Touch1"}));
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider, front);
    auto hit2 = RaycastFromCamera(*camera, {640, 360}, Layers::GetMask({"Touch2"}));
    ASSERT_TRUE(hit2.has_value());
    EXPECT_EQ(hit2->collider, other_layer);
    // Deactivation takes effect without a frame in between, so the very next cast passes through
    // to the pad behind.
    front->gameObject().SetActive(false);
    EXPECT_EQ(RaycastFromCamera(*camera, {640, 360}, Layers::GetMask({"Touch1"}))->collider->gameObject().name(),
              "behind");
}

// The left pad spans world x -450 to -350, which is pixels 190 to 290: 190 is exactly on the edge
// and counts as a hit, 180 misses. After its turn the other pad covers pixels 930 to 950 across
// and 260 to 460 down. Pixel (940, 270) hits only because of the turn, and (960, 360) would hit
// only without it.
TEST_F(RaycastTest, HitsFollowTheColliderTransformAndMissOutsideIt) {
    Pad("left pad", "Touch1", {-400, 0, 0});
    GameObject& turned = Pad("turned", "Touch1", {300, 0, 0}, {200, 20, 0})->gameObject();
    turned.transform().set_localEulerAngles({0, 0, 90});  // now 20 wide, 200 high
    const uint32_t mask = Layers::GetMask({"Touch1"});
    const struct {
        Vec2 screen;
        const char* expected;
    } cases[] = {
        {{240, 360}, "left pad"},  {{190, 360}, "left pad"}, {{180, 360}, nullptr},
        {{940, 360 - 90}, "turned"}, {{960, 360}, nullptr},   {{640, 360}, nullptr},
    };
    for (const auto& c : cases) {
        auto hit = RaycastFromCamera(*camera, c.screen, mask);
        if (!c.expected) {
            EXPECT_FALSE(hit.has_value()) << c.screen.x << "," << c.screen.y;
        } else {
            ASSERT_TRUE(hit.has_value()) << c.screen.x << "," << c.screen.y;
            EXPECT_EQ(hit->collider->gameObject().name(), c.expected);
        }
    }
}

// The pad and the mask for every layer leave the screen size as the only reason for a miss. A NaN
// compares false with everything, so code that rejects points outside the view must not let one
// through as inside.
TEST_F(RaycastTest, AnEmptyScreenGivesNaNViewportPointsAndNoHit) {
    Pad("pad", "Touch1", {0, 0, 0});
    f.world.set_screen_size({0, 0});
    const Vec2 v = camera->ScreenToViewport({10, 10});
    EXPECT_TRUE(std::isnan(v.x));
    EXPECT_FALSE(RaycastFromCamera(*camera, {10, 10}, Layers::kEverything).has_value());
}

// The pad is straight ahead and on a tested layer, so only its distance of 2100 from the camera
// can rule it out. The fixture sets no clip range, so this relies on the camera's default far
// limit being shorter than that.
TEST_F(RaycastTest, ClipRangeLimitsTheRay) {
    Pad("far away", "Touch1", {0, 0, 2000});
    EXPECT_FALSE(RaycastFromCamera(*camera, {640, 360}, Layers::kEverything).has_value());
}

}  // namespace
}  // namespace engine::test

namespace engine::test {
namespace {

// Sits on the same object as the trigger and notes the other collider's object, so the log gives
// both who crossed and in what order.
struct TriggerProbe : Component {
    std::vector<std::string> log;
    void OnTriggerEnter(BoxCollider& other) override { log.push_back("enter " + other.gameObject().name()); }
    void OnTriggerExit(BoxCollider& other) override { log.push_back("exit " + other.gameObject().name()); }
};

TEST(Trigger, ACardMovingThroughRaisesOneEnterAndOneExitAndOtherLayersAreIgnored) {
    WorldFixture f;
    GameObject* front = f.world.CreateObject("front");
    auto* trigger = front->AddComponent<BoxCollider>();
    trigger->is_trigger = true;
    trigger->size = {100, 100, 100};
    // Selects by the layer of the other collider, which is what keeps the Default card out of the
    // log although it rests inside the box.
    trigger->trigger_mask = Layers::GetMask({"PostProcessing"});
    auto* probe = front->AddComponent<TriggerProbe>();
    auto card = [&](const char* name, const char* layer, float x) {
        GameObject* o = f.world.CreateObject(name);
        o->set_layer(Layers::NameToLayer(layer));
        o->transform().set_localPosition({x, 0, 0});
        // Turned 30 degrees about y, an 80 wide card reaches 40 * cos 30, about 34.6, to each
        // side. The trigger reaches 50, so they overlap while the card's x is within about 84.6 of
        // the centre.
        o->transform().set_localEulerAngles({0, 30, 0});
        o->AddComponent<BoxCollider>()->size = {80, 120, 0};
        return o;
    };
    GameObject* moving = card("moving", "PostProcessing", -300);
    card("resting", "PostProcessing", 0);
    card("other layer", "Default", 0);
    // The card goes from x -300 to 290 in steps of 10: it first overlaps at -80 and is clear again
    // at 90, leaving frames to spare for the exit.
    for (int i = 0; i < 60; ++i) {
        moving->transform().set_localPosition({-300.0f + i * 10.0f, 0, 0});
        f.Frame();
    }
    // The resting card overlaps from the first frame, so its enter comes first, and it never
    // leaves. Staying inside for many frames must not repeat an enter.
    EXPECT_EQ(probe->log, (std::vector<std::string>{"enter resting", "enter moving", "exit moving"}));
    // A trigger is not a target for ray casts.
    EXPECT_EQ(Raycast(f.world, {{0, 0, -500}, {0, 0, 1}}, 1000, Layers::GetMask({"Default"}))->collider->gameObject().name(),
              "other layer");
}

}  // namespace
}  // namespace engine::test
