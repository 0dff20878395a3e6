// Simple particles: emitted in bursts by code (Emit) or at a steady rate, each flying in a random
// direction within a cone, under gravity, shrinking or growing and fading from a start to an end colour
// over its life. Particles live in world space, so moving the system later leaves them where they were.
// The random sequence is seeded, so headless runs repeat exactly.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/drawable.h"

namespace engine {

class ParticleSystem : public Drawable {
public:
    std::string sprite;           // empty: square particles
    int max_particles = 200;
    float lifetime = 1;
    float speed_min = 100, speed_max = 200;
    float direction = 90;         // degrees, 90 = up
    float spread = 360;           // cone width in degrees
    Vec2 gravity{0, 0};
    float start_size = 16, end_size = 0;
    Color start_color{1, 1, 1, 1}, end_color{1, 1, 1, 0};
    float rate = 0;               // particles per second while playing; 0 = bursts only
    bool playing = true;
    int seed = 1;

    void Emit(int count);
    void Clear() { particles_.clear(); }
    size_t alive() const { return particles_.size(); }

    void Awake() override { rng_ = static_cast<uint32_t>(seed) | 1u; }
    void Update() override;
    void Draw(const DrawContext& ctx) override;

    template <class T>
    static void DescribeFields(FieldList<T>& f) {
        Drawable::DescribeFields(f);
        f.Add("sprite", &ParticleSystem::sprite);
        f.Add("max_particles", &ParticleSystem::max_particles);
        f.Add("lifetime", &ParticleSystem::lifetime);
        f.Add("speed_min", &ParticleSystem::speed_min);
        f.Add("speed_max", &ParticleSystem::speed_max);
        f.Add("direction", &ParticleSystem::direction);
        f.Add("spread", &ParticleSystem::spread);
        f.Add("gravity", &ParticleSystem::gravity);
        f.Add("start_size", &ParticleSystem::start_size);
        f.Add("end_size", &ParticleSystem::end_size);
        f.Add("start_color", &ParticleSystem::start_color);
        f.Add("end_color", &ParticleSystem::end_color);
        f.Add("rate", &ParticleSystem::rate);
        f.Add("playing", &ParticleSystem::playing);
        f.Add("seed", &ParticleSystem::seed);
    }

private:
    struct Particle {
        Vec3 position;
        Vec2 velocity;
        float age = 0;
    };
    float Random01();
    std::vector<Particle> particles_;
    uint32_t rng_ = 1;
    float rate_debt_ = 0;
};

}  // namespace engine
