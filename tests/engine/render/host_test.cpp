// The host: options, input reaching the right fixed step, screenshots at exact times that repeat
// byte for byte, and pause/resume from the app's events.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/render/host.h"
#include "host_fixture.h"

namespace engine::test {
namespace {

// Parse gets the full count of 13 arguments, program name included. The options it knows are
// consumed together with their values, and the others must come out in rest.
TEST(HostOptions, ParsesEngineOptionsAndLeavesTheRest) {
    const char* argv[] = {"rhythm", "--headless", "--virtual-time", "--screenshot", "2.5:b.png", "--screenshot",
                          "1:a.png", "--fps", "40", "--window", "800x600", "--server", "x"};
    std::vector<std::string> rest;
    auto o = HostOptions::Parse(13, argv, &rest);
    ASSERT_TRUE(o.ok()) << o.error().message;
    EXPECT_TRUE(o->headless);
    EXPECT_TRUE(o->virtual_time);
    ASSERT_EQ(o->screenshots.size(), 2u);
    // The shots were given as 2.5 s and then 1 s, so finding 1.0 first shows that Parse sorts them
    // by time.
    EXPECT_EQ(o->screenshots[0], (std::pair<double, std::string>{1.0, "a.png"}));
    EXPECT_EQ(o->fps, 40);
    EXPECT_EQ(o->width, 800);
    // An unknown option and the word after it are both kept, in their order, while the program
    // name is left out.
    EXPECT_EQ(rest, (std::vector<std::string>{"--server", "x"}));
    // Each row has one malformed value: a screenshot without a time before the colon, a rate of
    // zero, and a size that is not width x height.
    const char* bad[][3] = {{"p", "--screenshot", "soon.png"}, {"p", "--fps", "0"}, {"p", "--window", "big"}};
    for (auto& b : bad) EXPECT_FALSE(HostOptions::Parse(3, b).ok()) << b[1] << " " << b[2];
}

// Records, per fixed step, the phase of touch 1 and whether Escape went down.
struct StepProbe : Component {
    // Only steps in which touch 1 exists add an entry, so the list also shows that the touch is
    // gone afterwards.
    std::vector<std::pair<int64_t, TouchPhase>> touches;
    std::vector<int64_t> escapes;
    std::vector<int64_t> frame_touch_began;
    void FixedUpdate() override {
        if (const Touch* t = input().FindTouch(1)) touches.emplace_back(clocks().fixed_step, t->phase);
        if (input().BackPressed()) escapes.push_back(clocks().fixed_step);
    }
    // Update sees the input gathered for a whole frame, so a tap that lasts only a step or two
    // must still show up here as begun.
    void Update() override {
        if (const Touch* t = input().FindTouch(1); t && t->phase == TouchPhase::kBegan)
            frame_touch_began.push_back(clocks().frame);
    }
};

TEST(Host, ScriptedInputReachesTheFixedStepAtItsTimeAndFramesSeeItToo) {
    ComponentRegistry registry;
    auto h = Host::Create(HeadlessOptions(), &registry);
    ASSERT_TRUE(h.ok()) << h.error().message;
    Host& host = **h;
    auto* probe = host.world().CreateObject("probe")->AddComponent<StepProbe>();
    // Times are in seconds. Both 0.0204 and 0.0207 fall between 20 and 21 ms, the span of step 21,
    // yet the release is expected one step later, so that a step sees the touch begin before
    // another sees it end.
    ASSERT_TRUE(host.QueueInputScript("0.0204 down 1 10 10\n0.0207 up 1\n0.0305 key down Escape\n0.031 key up Escape\n"));
    host.Advance(0.1);
    // 60 fps, 1000 Hz: the tap lands in step 21 (began) and ends in step 22, both inside frame 2.
    EXPECT_EQ(probe->touches, (std::vector<std::pair<int64_t, TouchPhase>>{{21, TouchPhase::kBegan}, {22, TouchPhase::kEnded}}));
    // 0.0305 s lies between 30 and 31 ms, which is step 31. The press is reported in that step
    // alone.
    EXPECT_EQ(probe->escapes, (std::vector<int64_t>{31}));
    EXPECT_EQ(probe->frame_touch_began, (std::vector<int64_t>{2}));
}

// Binary mode keeps the bytes as they are on disk. A file that can't be opened reads as an empty
// string, so callers must check for that before comparing two results.
std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

// A moving square whose place depends only on game time.
struct Mover : Component {
    // x is computed from the clock instead of being added to each frame, so it can't drift: 0.5 s
    // gives -100 and 1.0 s gives 400.
    void Update() override {
        transform().set_localPosition({static_cast<float>(-600 + 1000 * clocks().time), 0, 0});
    }
};

TEST(Host, ScreenshotsAtExactTimesRepeatByteForByte) {
    const auto dir = std::filesystem::temp_directory_path() / "engine_host_test";
    std::filesystem::create_directories(dir);
    // Each run builds its own registry, host and scene, and the tag keeps its files apart, so
    // nothing but the files is left to compare.
    auto run = [&](const std::string& tag) {
        HostOptions o = HeadlessOptions(320, 180);
        o.screenshots = {{0.5, (dir / (tag + "_a.png")).string()}, {1.0, (dir / (tag + "_b.png")).string()}};
        ComponentRegistry registry;
        auto h = Host::Create(o, &registry);
        EXPECT_TRUE(h.ok());
        Host& host = **h;
        GameObject* cam = host.world().CreateObject("cam");
        cam->transform().set_localPosition({0, 0, -10});
        cam->AddComponent<Camera>()->aspect = 16.0f / 9;
        GameObject* sq = host.world().CreateObject("square");
        auto* s = sq->AddComponent<SpriteRenderer>();
        s->set_size({100, 100});
        s->color = {1, 0.5f, 0, 1};
        sq->AddComponent<Mover>();
        EXPECT_EQ(host.Run(), 0);
        EXPECT_NEAR(host.now(), 1.0, 1e-9);  // stopped after the last screenshot
    };
    run("first");
    run("second");
    for (const char* f : {"_a.png", "_b.png"}) {
        const std::string a = ReadAll(dir / (std::string("first") + f)), b = ReadAll(dir / (std::string("second") + f));
        // Two missing files would compare equal, so the first must be shown to have content.
        EXPECT_FALSE(a.empty());
        EXPECT_EQ(a, b) << f;
    }
    auto shot = LoadPng((dir / "first_a.png").string());
    ASSERT_TRUE(shot.ok());
    // At 0.5 s the square is centred at x = -100 of 1280: pixel 160 - 100/4 = 135 of 320.
    EXPECT_EQ(shot->At(135, 90), (Image::Pixel{255, 128, 0, 255}));
    // The square is 100 / 4 = 25 pixels wide, about 122 to 147, so pixel 170 shows the background.
    EXPECT_EQ(shot->At(170, 90), (Image::Pixel{0, 0, 0, 255}));
}

struct PauseProbe : Component {
    std::vector<bool> seen;
    void OnApplicationPause(bool p) override { seen.push_back(p); }
};

TEST(Host, FocusLossPausesGameTimeAndFocusGainResumesIt) {
    ComponentRegistry registry;
    auto h = Host::Create(HeadlessOptions(), &registry);
    ASSERT_TRUE(h.ok());
    Host& host = **h;
    auto* probe = host.world().CreateObject("p")->AddComponent<PauseProbe>();
    host.Advance(0.5);
    // SDL copies an event when it is pushed, so the same variable can be changed and pushed again
    // below. Each push comes before RunFrames, which has to pick it up.
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&e);
    host.RunFrames(30);
    // 30 frames would add 0.5 s if time still ran. One frame of slack is allowed around the moment
    // of the pause.
    EXPECT_NEAR(host.now(), 0.5, 1.0 / 60);
    e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    SDL_PushEvent(&e);
    host.RunFrames(30);
    EXPECT_EQ(probe->seen, (std::vector<bool>{true, false}));
    // Half a second before the pause and 30 frames at 60 fps after it make about 1.0 s. Counting
    // the paused frames too would give about 1.5 s.
    EXPECT_GT(host.now(), 0.9);
    EXPECT_LT(host.now(), 1.1);
}

}  // namespace
}  // namespace engine::test
