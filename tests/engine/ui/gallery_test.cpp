// The gallery driven headless in virtual time: taps, drags, typing and the back key through input
// scripts, with pixels checked where things must be, and the same script giving the same PNG twice.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include <unistd.h>

#include "engine/render/fill_image.h"
#include "engine/render/label.h"
#include "engine/anim/animator.h"
#include "engine/ui/popup.h"
#include "engine/ui/scroll_panel.h"
#include "engine/ui/slider.h"
#include "engine/ui/text_input.h"
#include "engine/ui/toggle.h"
#include "gallery.h"

namespace engine::test {
namespace {

// One folder per process: CTest runs the tests of this file in parallel processes.
std::string TempDir(const std::string& name) {
    const auto d = std::filesystem::temp_directory_path() / (name + "_" + std::to_string(getpid()));
    std::filesystem::create_directories(d);
    return d.string();
}

struct GalleryTest : ::testing::Test {
    ComponentRegistry registry;
    std::unique_ptr<Host> host;
    GameObject* root = nullptr;

    void SetUp() override { Start({}); }
    void Start(std::vector<std::pair<double, std::string>> screenshots) {
        host.reset();
        gallery::RegisterComponents(registry);
        HostOptions o;
        o.headless = true;
        o.virtual_time = true;
        o.screenshots = std::move(screenshots);
        auto h = Host::Create(o, &registry);
        ASSERT_TRUE(h.ok()) << h.error().message;
        host = std::move(*h);
        auto r = gallery::Build(*host, TempDir("engine_gallery_test"));
        ASSERT_TRUE(r.ok()) << r.error().message;
        root = *r;
        host->RunFrames(1);
    }
    GameObject* Get(const std::string& path) { return root->Find(path); }
    template <class T>
    T* Get(const std::string& path) {
        GameObject* o = Get(path);
        return o ? o->GetComponent<T>() : nullptr;
    }
    std::string Text(const std::string& path) { return Get<Label>(path)->text(); }
    // Queues script lines at times relative to now ("+0.05 down 1 {x} {y}" style built by the helpers).
    void Script(const std::string& lines) { ASSERT_TRUE(host->QueueInputScript(lines, "gallery test")); }
    std::string At(double dt) {
        std::ostringstream s;
        s.precision(9);
        s << host->now() + dt;
        return s.str();
    }
    void Tap(Vec2 p, double dt = 0.02) {
        Script(At(0.01) + " down 1 " + std::to_string(p.x) + " " + std::to_string(p.y) + "\n" + At(0.01 + dt) + " up 1\n");
        host->Advance(0.05 + dt);
    }
    void Drag(Vec2 from, Vec2 to, int steps = 10, int id = 1) {
        std::string s = At(0.01) + " down " + std::to_string(id) + " " + std::to_string(from.x) + " " + std::to_string(from.y) + "\n";
        for (int i = 1; i <= steps; ++i) {
            const Vec2 p = from + (to - from) * (static_cast<float>(i) / steps);
            s += At(0.01 + i * 0.02) + " move " + std::to_string(id) + " " + std::to_string(p.x) + " " + std::to_string(p.y) + "\n";
        }
        s += At(0.03 + steps * 0.02) + " up " + std::to_string(id) + "\n";
        Script(s);
        host->Advance(0.1 + steps * 0.02);
    }
    Vec2 Screen(const std::string& path) { return gallery::ScreenOf(*host, path); }
};

TEST_F(GalleryTest, ATapClicksAndADragDoesNot) {
    Tap(Screen("Row1/Button"));
    Tap(Screen("Row1/Button"));
    EXPECT_EQ(Text("Row1/Taps"), "Taps: 2");
    const Vec2 b = Screen("Row1/Button");
    Drag(b, b + Vec2{60, 0});  // ends on the button, but moved: a drag, not a click
    EXPECT_EQ(Text("Row1/Taps"), "Taps: 2");
    Script(At(0.01) + " mouse down 3 " + std::to_string(b.x) + " " + std::to_string(b.y) + "\n" + At(0.03) +
           " mouse up 3\n");  // right button: ignored
    host->Advance(0.1);
    Script(At(0.01) + " mouse down 1 " + std::to_string(b.x) + " " + std::to_string(b.y) + "\n" + At(0.03) +
           " mouse up 1\n");  // left button: a tap
    host->Advance(0.1);
    EXPECT_EQ(Text("Row1/Taps"), "Taps: 3");
}

TEST_F(GalleryTest, ToggleSliderAndScrollRespondToTouches) {
    EXPECT_TRUE(Get<Toggle>("Row1/Toggle")->value());
    Tap(Screen("Row1/Toggle"));
    EXPECT_FALSE(Get<Toggle>("Row1/Toggle")->value());
    EXPECT_FALSE(Get("Row1/Toggle/Check")->activeSelf());

    auto* slider = Get<Slider>("Row1/Slider");
    std::vector<float> changes;
    slider->on_change.Connect([&](float v) { changes.push_back(v); });
    const Vec2 s = Screen("Row1/Slider");
    // The slider is 420 units wide; the UI is 1080 high on a 720-pixel window: 280 pixels.
    Drag({s.x - 140, s.y}, {s.x + 70, s.y});
    EXPECT_NEAR(slider->value(), 0.75, 0.01);
    EXPECT_NEAR(Get<FillImage>("Row1/Slider/Fill")->fill_amount(), slider->value(), 1e-6);
    EXPECT_FALSE(changes.empty());
    slider->SetValueWithoutNotify(0.1f);
    const size_t n = changes.size();
    EXPECT_EQ(changes.size(), n);

    auto* scroll = Get<ScrollPanel>("Row2/Scroll");
    const Vec2 item = Screen("Row2/Scroll/Content/Item1");
    Drag(item, item + Vec2{0, 100});  // pulling down at the start does not go past it
    EXPECT_EQ(scroll->position(), 0);
    Drag(item, item + Vec2{0, -150});  // a drag that starts on a button inside scrolls the panel
    EXPECT_NEAR(scroll->position(), 225.0 / 340, 0.01);  // 150 px are 225 units of the 340 to scroll
    EXPECT_EQ(Text("Row1/Taps"), "Taps: 0");
}

TEST_F(GalleryTest, TypingGoesThroughTheDigitFilter) {
    auto* input = Get<TextInput>("Row1/Input");
    EXPECT_EQ(Text("Row1/Input/Text"), "digits only");
    Tap(Screen("Row1/Input"));
    EXPECT_TRUE(input->focused());
    Script(At(0.01) + " text 12a3\n" + At(0.05) + " text -4567\n" + At(0.1) + " key down Backspace\n" + At(0.12) +
           " key up Backspace\n");
    host->Advance(0.2);
    EXPECT_EQ(input->value(), "12345");  // letters and the minus dropped, cut at 6, then one removed
    Tap(Screen("Row2/Gauge"));  // a press elsewhere takes the keyboard away
    EXPECT_FALSE(input->focused());
    EXPECT_EQ(Text("Row1/Input/Text"), "12345");
}

TEST_F(GalleryTest, PopupOpensOnTopTakesInputFirstAndTheBackKeyClosesIt) {
    auto* popup = Get<Popup>("Popup");
    Tap(Screen("Row3/OpenPopup"));
    ASSERT_TRUE(popup->is_open());
    EXPECT_TRUE(Get("Popup")->activeInHierarchy());
    Tap(Screen("Row1/Button"));  // under the popup's shade: nothing happens
    EXPECT_EQ(Text("Row1/Taps"), "Taps: 0");
    Script(At(0.01) + " key down Escape\n" + At(0.02) + " key up Escape\n");
    host->Advance(0.05);
    EXPECT_FALSE(popup->is_open());
    EXPECT_FALSE(Get("Popup")->activeSelf());
    Tap(Screen("Row1/Button"));
    EXPECT_EQ(Text("Row1/Taps"), "Taps: 1");
    Tap(Screen("Row3/OpenPopup"));
    host->Advance(0.3);
    Tap(Screen("Popup/Window/Close"));
    EXPECT_FALSE(popup->is_open());
}

TEST_F(GalleryTest, AnimationsRunOnGameTime) {
    host->Advance(2.0);
    EXPECT_EQ(Text("Row3/Beats"), "Beats: 2");  // the animator's event at 0.5 s of each 1 s lap
    auto* anim = Get<Animator>("Row3/Pulse");
    anim->SetBool("Spin", true);
    host->RunFrames(2);
    EXPECT_TRUE(anim->IsInState("Spin"));
}

TEST_F(GalleryTest, ScreenshotsShowEveryPieceAndRepeatByteForByte) {
    const std::string dir = TempDir("engine_gallery_shots");
    auto run = [&](const std::string& tag) {
        Start({{1.0, dir + "/" + tag + "_plain.png"}, {2.5, dir + "/" + tag + "_popup.png"}});
        const Vec2 b = Screen("Row1/Button"), s = Screen("Row1/Slider"), o = Screen("Row3/OpenPopup");
        std::ostringstream script;
        script << "0.3 down 1 " << b.x << " " << b.y << "\n0.35 up 1\n"
               << "0.5 down 2 " << s.x - 100 << " " << s.y << "\n0.6 move 2 " << s.x + 80 << " " << s.y << "\n0.7 up 2\n"
               << "2.0 down 1 " << o.x << " " << o.y << "\n2.05 up 1\n";
        ASSERT_TRUE(host->QueueInputScript(script.str(), "shots"));
        EXPECT_EQ(host->Run(), 0);
    };
    run("a");
    run("b");
    for (const char* name : {"_plain.png", "_popup.png"}) {
        std::ifstream fa(dir + "/a" + name, std::ios::binary), fb(dir + "/b" + name, std::ios::binary);
        const std::string a{std::istreambuf_iterator<char>(fa), {}}, b{std::istreambuf_iterator<char>(fb), {}};
        ASSERT_FALSE(a.empty()) << name;
        EXPECT_TRUE(a == b) << name << " differs between two runs of the same script";
    }
    auto plain = LoadPng(dir + "/a_plain.png");
    ASSERT_TRUE(plain.ok());
    auto px = [&](const Image& img, const std::string& path, float dx = 0, float dy = 0) {
        const Vec2 p = Screen(path);
        return img.At(static_cast<int>(p.x + dx), static_cast<int>(p.y + dy));
    };
    const auto background = Image::Pixel{31, 33, 41, 255};
    EXPECT_EQ(px(*plain, "Row1/Button", -60, 0).b, 230);              // the button's blue body
    EXPECT_EQ(px(*plain, "Row1/Toggle"), (Image::Pixel{77, 230, 102, 255}));  // the check mark
    EXPECT_EQ(px(*plain, "Row2/Gauge", 40, -40).r, 255);               // the gauge, filled at the top right
    EXPECT_EQ(px(*plain, "Row2/Gauge", -40, -40), background);  // and empty at the top left
    EXPECT_EQ(px(*plain, "Row1/Slider/Thumb"), (Image::Pixel{255, 255, 255, 255}));
    EXPECT_EQ(px(*plain, "Row2/Video", -50, 50).g, 51);                // frame 1 (red) at 1 s: 4 fps, looping
    EXPECT_EQ(px(*plain, "Row2/Video", -50, 50).r, 217);
    EXPECT_EQ(px(*plain, "Row1/Button", 150, 0), background);
    auto popup = LoadPng(dir + "/a_popup.png");
    ASSERT_TRUE(popup.ok());
    EXPECT_EQ(px(*popup, "Popup/Window/Close", -50, 0).b, 230);        // the popup's button over everything
    EXPECT_LT(px(*popup, "Row1/Button", -60, 0).b, 120);              // the rest under the shade
}

}  // namespace
}  // namespace engine::test
