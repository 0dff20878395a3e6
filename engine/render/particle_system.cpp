// Particle emission, simulation and drawing.
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/render/sprite_library.h"
#include "engine/scene/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace engine {

// Keeps a list of live particles that Update ages, moves and prunes, and that Draw turns into
// screen quads. Emit appends new ones until max_particles is reached; Update calls it for the
// steady rate, and other code can call it for bursts. The random numbers keep 24 bits, so they run
// from 0 up to but not including 1. Their state must not be zero, or it would stay zero; Awake
// ensures this by setting the lowest bit.
float ParticleSystem::Random01() {
    // xorshift32: the same sequence on every machine and library.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    return static_cast<float>(rng_ >> 8) / static_cast<float>(1u << 24);
}

// The angle takes the first random number and the speed the second; swapping them would change
// what a seed produces. With direction 90 and spread 60, angles fall between 60 and 120 degrees.
void ParticleSystem::Emit(int count) {
    const Vec3 origin = transform().position();
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < max_particles; ++i) {
        const float deg = direction + (Random01() - 0.5f) * spread;
        const float rad = deg * static_cast<float>(std::numbers::pi) / 180.0f;
        const float speed = speed_min + (speed_max - speed_min) * Random01();
        particles_.push_back({origin, {std::cos(rad) * speed, std::sin(rad) * speed}, 0});
    }
}

void ParticleSystem::Update() {
    const float dt = static_cast<float>(clocks().delta);
    for (auto& p : particles_) {
        p.age += dt;
        p.velocity = p.velocity + gravity * dt;
        p.position = p.position + Vec3{p.velocity.x * dt, p.velocity.y * dt, 0};
    }
    // Pruning comes before emission, so expired particles free their places under max_particles
    // for this update's new ones.
    std::erase_if(particles_, [&](const Particle& p) { return p.age >= lifetime; });
    if (playing && rate > 0) {
        // The fraction carries over: at rate 6 and dt 0.25 an update owes 1.5, emits 1 and keeps
        // 0.5, so the next emits 2. Particles refused at the cap are not owed later.
        rate_debt_ += rate * dt;
        const int n = static_cast<int>(rate_debt_);
        rate_debt_ -= n;
        Emit(n);
    }
}

void ParticleSystem::Draw(const DrawContext& ctx) {
    if (particles_.empty()) return;
    const SpriteFrame* frame = sprite.empty() || !ctx.sprites ? nullptr : ctx.sprites->Find(sprite);
    if (!sprite.empty() && !frame) return;
    // Particles face the camera: sized by the camera's vertical scale.
    const float ppu = std::abs(ctx.world_to_screen.m[1][1]) + std::abs(ctx.world_to_screen.m[1][0]);
    for (const auto& p : particles_) {
        const float t = lifetime > 0 ? std::clamp(p.age / lifetime, 0.0f, 1.0f) : 1.0f;
        // With 2 pixels per world unit, a size of 16 gives a half side of 16 pixels.
        const float half = Lerp(start_size, end_size, t) * 0.5f * ppu;
        if (half <= 0) continue;
        Color c = Color::Lerp(start_color, end_color, t) * color;
        c.a *= ctx.alpha;
        const Vec3 s = ctx.world_to_screen.TransformPoint(p.position);
        const Vec2 corners[4] = {{s.x - half, s.y - half}, {s.x + half, s.y - half}, {s.x + half, s.y + half},
                                 {s.x - half, s.y + half}};
        ctx.device.DrawQuad(frame ? frame->texture.get() : nullptr, frame ? frame->rect : Rect{}, corners, c);
    }
}

}  // namespace engine
