#pragma once
// A one-shot burst of small coloured particles (confetti). Play() emits all of
// them at once from the object's position, into a cone around its up axis;
// they then fly in world space under gravity until their lifetime ends. The
// draws come from `seed`, re-seeded on every Play(), so a burst is the same each
// time and on every platform. Simulated in the update hook with game time.
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Random.h"

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

struct Particle {
    Vector3 position{0};
    Vector3 velocity{0};
    Color color;
    float age = 0;
    float lifetime = 0;
    float size = 0;
    float spin = 0;     // degrees per second about the particle's own axis
    float rotation = 0; // degrees
};

class ParticleBurst : public Component {
public:
    ParticleBurst() = default;
    // A copy takes the settings, not the particles in flight.
    ParticleBurst(const ParticleBurst& other)
        : Component(other), count(other.count), colors(other.colors), minSpeed(other.minSpeed),
          maxSpeed(other.maxSpeed), lifetime(other.lifetime), gravity(other.gravity),
          coneAngle(other.coneAngle), size(other.size), thickness(other.thickness),
          maxSpin(other.maxSpin), seed(other.seed), playOnEnable(other.playOnEnable) {}
    ENGINE_CLONEABLE(ParticleBurst)

    int count = 100;
    // Each particle takes one of these, drawn at random; white when empty.
    std::vector<Color> colors;
    float minSpeed = 4.0f;
    float maxSpeed = 8.0f;
    float lifetime = 3.0f;
    float gravity = 9.81f;   // downward acceleration, units per second squared
    float coneAngle = 35.0f; // degrees between the object's up axis and the widest direction
    float size = 0.08f;
    float thickness = 0.15f; // of a particle, as a fraction of its size: paper is thin
    float maxSpin = 360.0f;
    uint64_t seed = 1;
    // Play when the component is enabled (e.g. when the effect's object is activated).
    bool playOnEnable = true;

    // Emits a fresh burst, replacing any particles still in flight.
    void Play();
    void Stop();
    bool IsPlaying() const { return !particles_.empty(); }
    // The particles in flight, for the renderer.
    std::span<const Particle> Particles() const { return particles_; }

    // Advances the particles by `dt` seconds (the update hook's step).
    void Simulate(float dt);

protected:
    void OnEnable() override;
    void Update() override;

private:
    Particle Emit(Random& random) const;

    std::vector<Particle> particles_;
};

} // namespace engine
