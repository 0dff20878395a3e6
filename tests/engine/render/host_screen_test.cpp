// The host's screen: finger events land where they were on a letterboxed view, the window turns
// between landscape and portrait at run time (and opens tall), auto-rotation follows the device,
// input can be queued from another thread, and frame timing is logged when asked for.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "engine/core/log.h"
#include "engine/render/host.h"
#include "host_fixture.h"

namespace engine::test {
namespace {

// The latest touch a fixed step saw, in screen pixels and on the stage camera.
struct TouchProbe : Component {
    Camera* camera = nullptr;
    Vec2 screen{-1, -1};
    Vec3 world{};
    int began = 0;
    void FixedUpdate() override {
        for (const auto& t : input().touches) {
            if (t.phase != TouchPhase::kBegan) continue;
            ++began;
            screen = t.position;
            world = camera->ScreenToWorld({t.position.x, t.position.y, 100});
        }
    }
};

void PushFinger(float x, float y, int64_t id = 7) {
    SDL_Event e{};
    e.type = SDL_FINGERDOWN;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    SDL_PushEvent(&e);
}

TEST_F(HostFixture, AFingerOnALetterboxedWindowLandsOnTheDesignPointUnderIt) {
    Start(HeadlessOptions(640, 480));  // 4:3 window, 16:9 stage: bars of 60 pixels above and below
    auto* probe = world().CreateObject("probe")->AddComponent<TouchProbe>();
    probe->camera = camera;
    host->RunFrames(1);
    const struct {
        float x, y;      // SDL's finger position, 0..1 over the window
        float wx, wy;    // the stage point under it (1280 x 720, y up, centred)
    } cases[] = {
        {0.5f, 0.5f, 0, 0},
        {0.25f, 150.0f / 480, -320, 180},  // a quarter across, 90 pixels into the 360-high view
        {1.0f, 420.0f / 480, 640, -360},   // the view's bottom right corner
    };
    for (const auto& c : cases) {
        PushFinger(c.x, c.y);
        host->RunFrames(1);
        EXPECT_NEAR(probe->world.x, c.wx, 0.5f) << c.x << "," << c.y;
        EXPECT_NEAR(probe->world.y, c.wy, 0.5f) << c.x << "," << c.y;
        SDL_Event up{};
        up.type = SDL_FINGERUP;
        up.tfinger.fingerId = 7;
        SDL_PushEvent(&up);
        host->RunFrames(1);
    }
    EXPECT_EQ(probe->began, 3);
}

TEST_F(HostFixture, TheWindowTurnsToPortraitAndBackAtRunTimeKeepingTheLetterbox) {
    Rect("stage", {0, 0, 0}, {1280, 720}, {1, 0, 0, 1});
    OrientationControl* service = world().service<OrientationControl>();
    ASSERT_EQ(service, &host->orientation());
    std::vector<Orientation> turns;
    service->changed().Connect([&](Orientation o) { turns.push_back(o); });

    service->Set(Orientation::kPortrait);
    EXPECT_EQ(world().screen_size(), (Vec2{360, 640}));  // at once, before the next frame
    auto tall = host->CaptureFrame();
    ASSERT_TRUE(tall.ok()) << tall.error().message;
    ASSERT_EQ(tall->width, 360);
    ASSERT_EQ(tall->height, 640);
    // The 16:9 stage is 360 x 202.5 in the middle of the tall window, with bars above and below.
    EXPECT_EQ(tall->At(180, 320), Rgb(255, 0, 0));
    EXPECT_EQ(tall->At(180, 100), Rgb(0, 0, 0));
    EXPECT_EQ(tall->At(180, 540), Rgb(0, 0, 0));

    service->Set(Orientation::kPortraitUpsideDown);  // the same shape: the window stays
    service->Set(Orientation::kLandscapeRight);
    auto wide = host->CaptureFrame();
    ASSERT_TRUE(wide.ok());
    EXPECT_EQ(wide->width, 640);
    EXPECT_EQ(wide->At(320, 10), Rgb(255, 0, 0));
    EXPECT_EQ(turns, (std::vector<Orientation>{Orientation::kPortrait, Orientation::kPortraitUpsideDown,
                                               Orientation::kLandscapeRight}));
}

TEST(HostScreen, APortraitHostOpensTallAndTheOptionIsChecked) {
    const char* argv[] = {"rhythm", "--orientation", "portrait", "--frame-timing", "--null-renderer"};
    auto options = HostOptions::Parse(5, argv);
    ASSERT_TRUE(options.ok()) << options.error().message;
    EXPECT_EQ(options->orientation, Orientation::kPortrait);
    EXPECT_TRUE(options->frame_timing);
    const char* bad[] = {"rhythm", "--orientation", "sideways"};
    auto refused = HostOptions::Parse(3, bad);
    ASSERT_FALSE(refused.ok());
    EXPECT_NE(refused.error().message.find("sideways"), std::string::npos) << refused.error().message;

    options->virtual_time = true;
    ComponentRegistry registry;
    auto h = Host::Create(*options, &registry);  // 1280 x 720 by default: opened as 720 x 1280
    ASSERT_TRUE(h.ok()) << h.error().message;
    EXPECT_EQ((*h)->device().OutputSize(), (Vec2{720, 1280}));
    EXPECT_TRUE((*h)->orientation().portrait());
    (*h)->orientation().Set(Orientation::kLandscapeLeft);
    EXPECT_EQ((*h)->device().OutputSize(), (Vec2{1280, 720}));
}

TEST(HostScreen, AutoRotationFollowsTheDeviceWithinTheAllowedOrientations) {
    int w = 1280, h = 720;
    OrientationControl control(Orientation::kLandscapeLeft, [&](int& a, int& b) { a = w; b = h; },
                               [&](int a, int b) { w = a; h = b; });
    using O = Orientation;
    const uint8_t portraits = OrientationControl::Bit(O::kPortrait) | OrientationControl::Bit(O::kPortraitUpsideDown);
    const uint8_t landscapes = OrientationControl::Bit(O::kLandscapeLeft) | OrientationControl::Bit(O::kLandscapeRight);
    control.SetAutoRotate(true);
    control.SetDevice(O::kLandscapeRight);
    EXPECT_EQ(control.current(), O::kLandscapeRight);
    // Only portraits allowed while the device is held landscape: a portrait one, and the window turns.
    control.SetAllowed(portraits);
    EXPECT_EQ(control.current(), O::kPortrait);
    EXPECT_EQ(w, 720);
    EXPECT_EQ(h, 1280);
    control.SetDevice(O::kPortraitUpsideDown);
    EXPECT_EQ(control.current(), O::kPortraitUpsideDown);
    control.SetDevice(O::kLandscapeLeft);  // not allowed: the screen stays
    EXPECT_EQ(control.current(), O::kPortraitUpsideDown);
    control.SetAllowed(landscapes);
    EXPECT_EQ(control.current(), O::kLandscapeLeft);
    EXPECT_EQ(w, 1280);
    // Without auto-rotation an allowed orientation stays whatever the device does.
    control.SetAutoRotate(false);
    control.SetDevice(O::kLandscapeRight);
    EXPECT_EQ(control.current(), O::kLandscapeLeft);
}

TEST(HostScreen, InputQueuedFromAnotherThreadReachesTheSteps) {
    ComponentRegistry registry;
    auto h = Host::Create(HeadlessOptions(), &registry);
    ASSERT_TRUE(h.ok()) << h.error().message;
    Host& host = **h;
    struct KeyCounter : Component {
        int presses = 0;
        void FixedUpdate() override { presses += static_cast<int>(input().keys_pressed.size()); }
    };
    auto* counter = host.world().CreateObject("counter")->AddComponent<KeyCounter>();
    std::atomic<bool> done{false};
    std::thread other([&] {
        // Under virtual time a frame's queued events share one stamp, so each press has a key of its own.
        for (int i = 0; i < 50; ++i) {
            InputEvent e;
            e.type = i % 2 ? InputEventType::kKeyUp : InputEventType::kKeyDown;
            e.key = 'a' + i / 2;
            host.QueueInputNow(e);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        done = true;
    });
    while (!done) host.RunFrames(1);
    other.join();
    host.RunFrames(2);
    EXPECT_EQ(counter->presses, 25);
}

TEST(HostScreen, InputQueuedInAFixedStepReachesALaterStepOfTheSameFrame) {
    ComponentRegistry registry;
    auto h = Host::Create(HeadlessOptions(), &registry);
    ASSERT_TRUE(h.ok()) << h.error().message;
    Host& host = **h;
    struct Sender : Component {
        Host* host = nullptr;
        int64_t seen_at = -1;
        void FixedUpdate() override {
            if (clocks().fixed_step == 3) {
                InputEvent e;
                e.type = InputEventType::kKeyDown;
                e.key = 'q';
                e.time = clocks().fixed_time + 0.0025;  // inside step 6
                host->QueueInput(e);
            }
            if (input().KeyPressed('q')) seen_at = clocks().fixed_step;
        }
    };
    auto* sender = host.world().CreateObject("sender")->AddComponent<Sender>();
    sender->host = &host;
    host.RunFrames(1);  // steps 1 .. 16
    EXPECT_EQ(sender->seen_at, 6);
}

TEST(HostScreen, FrameTimingIsLoggedOnceASecondWhenAskedFor) {
    std::vector<std::string> lines;
    std::mutex mutex;
    auto previous = SetLogSink([&](LogLevel, std::string_view m) {
        std::lock_guard lock(mutex);
        if (m.starts_with("frame timing:")) lines.emplace_back(m);
    });
    HostOptions options = HeadlessOptions(160, 90);
    options.virtual_time = false;
    options.frame_timing = true;
    ComponentRegistry registry;
    {
        auto h = Host::Create(options, &registry);
        ASSERT_TRUE(h.ok()) << h.error().message;
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(1300);
        while (std::chrono::steady_clock::now() < until) (*h)->RunFrames(1);
    }
    SetLogSink(previous);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("frames/s"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("fixed steps/s"), std::string::npos) << lines[0];
}

}  // namespace
}  // namespace engine::test
