#pragma once
// A sound held in memory: mono samples in [-1, 1] at a sample rate.
#include <vector>

namespace engine {

struct AudioClip {
    int sampleRate = 48000;
    std::vector<float> samples;

    double Seconds() const { return sampleRate > 0 ? double(samples.size()) / sampleRate : 0.0; }
};

} // namespace engine
