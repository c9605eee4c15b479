/*
 * Emits a whole burst at once and moves it frame by frame until its particles expire. Play fills
 * the particle vector through Emit, and Update hands game time to Simulate, which moves the
 * particles and then drops the expired ones. That vector is the only playing state, so a burst
 * ends by itself once it is empty.
 */
#include "engine/render/ParticleBurst.h"

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

#include <algorithm>
#include <cmath>

namespace engine {

void ParticleBurst::OnEnable() {
    if (playOnEnable) Play();
}

void ParticleBurst::Update() {
    if (IsPlaying()) Simulate(Time::DeltaTime());
}

void ParticleBurst::Play() {
    Random random(seed);
    particles_.clear();
    // A negative count would turn into a huge unsigned size here; the loop below simply emits
    // nothing for it.
    particles_.reserve(std::max(count, 0));
    for (int i = 0; i < count; ++i)
        particles_.push_back(Emit(random));
}

void ParticleBurst::Stop() {
    particles_.clear();
}

Particle ParticleBurst::Emit(Random& random) const {
    // A direction uniform over the cone's cap: cos of the polar angle uniform.
    float cosMax = std::cos(math::Clamp(coneAngle, 0.0f, 180.0f) * math::Deg2Rad);
    // One generator serves all draws in turn, so adding or reordering one changes the burst that a
    // seed gives.
    float cosTheta = random.Range(cosMax, 1.0f);
    float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    float phi = random.Range(0.0f, 2.0f * math::Pi);
    Vector3 local(sinTheta * std::cos(phi), cosTheta, sinTheta * std::sin(phi));

    Particle p;
    p.position = transform().Position();
    p.velocity = transform().TransformDirection(local) * random.Range(minSpeed, maxSpeed);
    p.color =
        colors.empty() ? Color::White() : colors[random.Range(0, static_cast<int>(colors.size()))];
    p.lifetime = lifetime;
    p.size = size;
    p.spin = random.Range(-maxSpin, maxSpin);
    p.rotation = random.Range(0.0f, 360.0f);
    return p;
}

void ParticleBurst::Simulate(float dt) {
    for (Particle& p : particles_) {
        p.velocity.y -= gravity * dt;
        p.position += p.velocity * dt;
        p.rotation = std::fmod(p.rotation + p.spin * dt, 360.0f);
        p.age += dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
}

} // namespace engine
