// A headless host in virtual time with a stage camera (1280 x 720 design, y up) over a 640 x 360 window,
// and helpers to place coloured rectangles and read pixels in design coordinates.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/render/host.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/camera.h"

namespace engine::test {

inline HostOptions HeadlessOptions(int w = 640, int h = 360) {
    HostOptions o;
    o.headless = true;
    o.virtual_time = true;
    o.width = w;
    o.height = h;
    return o;
}

struct HostFixture : ::testing::Test {
    std::unique_ptr<Host> host;
    Camera* camera = nullptr;
    ComponentRegistry registry;

    void SetUp() override { Start(HeadlessOptions()); }
    void Start(const HostOptions& o) {
        host.reset();
        auto h = Host::Create(o, &registry);
        ASSERT_TRUE(h.ok()) << h.error().message;
        host = std::move(*h);
        GameObject* cam = world().CreateObject("Camera");
        cam->transform().set_localPosition({0, 0, -100});
        camera = cam->AddComponent<Camera>();
        camera->design_height = 720;
        camera->aspect = 16.0f / 9.0f;
    }
    World& world() { return host->world(); }

    SpriteRenderer* Rect(const char* name, Vec3 at, Vec2 size, Color c, GameObject* parent = nullptr) {
        GameObject* o = world().CreateObject(name, parent);
        o->transform().set_localPosition(at);
        auto* s = o->AddComponent<SpriteRenderer>();
        s->set_size(size);
        s->color = c;
        return s;
    }
    // The pixel of a captured frame at a design-space point.
    static Image::Pixel At(const Image& img, const Camera& cam, float x, float y) {
        const Vec3 s = cam.WorldToScreen({x, y, 0});
        return img.At(static_cast<int>(s.x), static_cast<int>(s.y));
    }
};

inline Image::Pixel Rgb(uint8_t r, uint8_t g, uint8_t b) { return {r, g, b, 255}; }

}  // namespace engine::test
