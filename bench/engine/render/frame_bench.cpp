// The CPU time of one frame (update, draw submission, and for the SDL device the software raster
// and present) with 2000 atlas sprites and 200 labels on a 1280 x 720 stage, headless.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "engine/render/host.h"
#include "engine/render/label.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/camera.h"

namespace {

// A slow spin so every sprite's transform changes every frame.
struct Spin : engine::Component {
    // Multiplied by the clock's delta before it is added to the z angle, so the turn follows
    // elapsed time and not the number of frames.
    float speed = 30;
    void Update() override {
        auto e = transform().localEulerAngles();
        e.z += speed * static_cast<float>(clocks().delta);
        transform().set_localEulerAngles(e);
    }
};

// Returns null when the host cannot be created. The registry belongs to the caller, which declares
// it before the host so that it is destroyed after it.
std::unique_ptr<engine::Host> MakeScene(bool null_renderer, engine::ComponentRegistry& registry) {
    engine::HostOptions o;
    o.headless = true;
    o.virtual_time = true;
    o.null_renderer = null_renderer;
    auto h = engine::Host::Create(o, &registry);
    if (!h) return nullptr;
    auto host = std::move(*h);
    // Two 32 x 32 squares side by side; the JSON below names the left one "a" and the right one
    // "b", and its rectangles must match these fills.
    engine::Image atlas(64, 32);
    atlas.FillRect(0, 0, 32, 32, {1, 0.5f, 0.2f, 1});
    atlas.FillRect(32, 0, 32, 32, {0.2f, 0.6f, 1, 1});
    (void)host->sprites().AddAtlas("bench", atlas,
                                   R"({"sprites": {"a": {"rect": [0, 0, 32, 32]}, "b": {"rect": [32, 0, 32, 32]}}})");
    engine::World& w = host->world();
    auto* cam = w.CreateObject("cam");
    cam->transform().set_localPosition({0, 0, -100});
    cam->AddComponent<engine::Camera>()->aspect = 16.0f / 9;
    for (int i = 0; i < 2000; ++i) {
        auto* o = w.CreateObject("s");
        // Scatters without randomness: x runs from -620 to 619, y from -340 to 339, z from 0 to 9.
        // Sprite 40 gets x = 1480 % 1240 - 620 = -380 and y = 2120 % 680 - 340 = -260.
        o->transform().set_localPosition({static_cast<float>((i * 37) % 1240 - 620), static_cast<float>((i * 53) % 680 - 340),
                                          static_cast<float>(i % 10)});
        auto* s = o->AddComponent<engine::SpriteRenderer>();
        s->set_sprite(i % 2 ? "a" : "b");
        s->set_size({24, 24});
        // Every fourth sprite spins, 500 of the 2000; as their indices are even, they all show
        // "b".
        if (i % 4 == 0) o->AddComponent<Spin>();
    }
    for (int i = 0; i < 200; ++i) {
        auto* o = w.CreateObject("l");
        // At z -1 the labels lie between the camera at -100 and the sprites at 0 to 9.
        o->transform().set_localPosition({static_cast<float>((i * 97) % 1100 - 550), static_cast<float>((i * 31) % 640 - 320), -1});
        auto* l = o->AddComponent<engine::Label>();
        // Twenty different texts, each on ten labels. The outline follows the parity of i, as does
        // i % 20, so a given text is either outlined on all its labels or on none.
        l->set_text("Combo " + std::to_string(i % 20));
        l->set_font_size(24);
        l->set_outline(i % 2);
    }
    host->RunFrames(2);  // textures and text rasterised once
    return host;
}

void FrameWith2000SpritesAnd200Labels(benchmark::State& state) {
    engine::ComponentRegistry registry;
    auto host = MakeScene(state.range(0) == 1, registry);
    if (!host) {
        state.SkipWithError("cannot start the host");
        return;
    }
    // The scene is built once and kept, so each iteration times one more frame of the same world,
    // with the spinning sprites turned further.
    for (auto _ : state) host->RunFrames(1);
    state.SetLabel(state.range(0) == 1 ? "null device: update + draw submission" : "SDL offscreen, software raster");
}
BENCHMARK(FrameWith2000SpritesAnd200Labels)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
