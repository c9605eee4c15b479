#pragma once
// A seeded random source whose draws are the same on every platform and
// standard library (the standard distributions are not specified exactly).
#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    explicit Random(uint64_t seed = 0) : generator_(seed) {}

    void Seed(uint64_t seed) { generator_.seed(seed); }
    // Uniform in [minInclusive, maxExclusive); returns min when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // Uniform in [min, max].
    float Range(float min, float max);
    // Uniform in [0, 1].
    float Value();

    // The source shared by the running game; seeded by the engine.
    static Random& Global();

private:
    std::mt19937_64 generator_;
};

} // namespace engine
