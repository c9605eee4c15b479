#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

// Small, fast and the same everywhere: the sounds must not depend on the platform's rand().
struct XorShift {
    uint32_t state;
    float Next() { // in [-1, 1)
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return float(state) / 2147483648.0f - 1.0f;
    }
};

// The usual constant-gain band-pass biquad.
struct BandPass {
    float b0, b2, a1, a2;
    float x1 = 0, x2 = 0, y1 = 0, y2 = 0;

    BandPass(float centre, float q, int sampleRate) {
        const float w = 2 * std::numbers::pi_v<float> * centre / float(sampleRate);
        const float alpha = std::sin(w) / (2 * q);
        const float a0 = 1 + alpha;
        b0 = alpha / a0;
        b2 = -alpha / a0;
        a1 = -2 * std::cos(w) / a0;
        a2 = (1 - alpha) / a0;
    }
    float operator()(float x) {
        const float y = b0 * x + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

} // namespace

Synth::Synth(int sampleRate, float seconds) {
    clip_.sampleRate = std::max(1, sampleRate);
    clip_.samples.assign(size_t(std::max(0.0f, seconds) * float(clip_.sampleRate)), 0.0f);
}

int Synth::Index(float seconds) const {
    return std::clamp(int(seconds * float(clip_.sampleRate)), 0, int(clip_.samples.size()));
}

void Synth::Add(const Tone& tone) {
    const float rate = float(clip_.sampleRate);
    const int begin = Index(tone.start);
    const int end = int(clip_.samples.size());
    const int attack = std::max(1, int(tone.attack * rate));
    for (const Partial& p : tone.partials) {
        const float frequency = tone.frequency * p.ratio;
        if (frequency <= 0 || frequency >= rate / 2) continue; // would alias
        const float decay = std::max(1e-4f, tone.decay * p.decayScale);
        // A rotating phasor and a level that shrinks by a constant factor each sample:
        // no sin() or exp() per sample, so making every sound at start-up stays cheap.
        const double step = 2 * std::numbers::pi * frequency / rate;
        const double turnCos = std::cos(step), turnSin = std::sin(step);
        const float fall = std::exp(-1.0f / (decay * rate));
        double c = 1, s = 0;
        float level = tone.amplitude * p.amplitude;
        for (int i = begin; i < end; ++i) {
            const int t = i - begin;
            const float rise = t < attack ? float(t) / float(attack) : 1.0f;
            clip_.samples[size_t(i)] += level * rise * float(s);
            const double nc = c * turnCos - s * turnSin;
            s = s * turnCos + c * turnSin;
            c = nc;
            if (t >= attack) level *= fall;
            if (level < 1e-5f) break;
        }
    }
}

void Synth::Add(const Noise& noise) {
    const float rate = float(clip_.sampleRate);
    const int begin = Index(noise.start);
    const int end = Index(noise.start + noise.duration);
    if (end <= begin) return;
    XorShift random{noise.seed ? noise.seed : 1};
    BandPass filter(noise.centre, std::max(0.1f, noise.q), clip_.sampleRate);
    // Envelope: one burst with a quick rise and a fall to the end, or scattered grains.
    std::vector<float> envelope(size_t(end - begin), 0.0f);
    if (noise.grains <= 0) {
        const int attack = std::max(1, int(0.002f * rate));
        for (int i = 0; i < end - begin; ++i) {
            const float rise = std::min(1.0f, float(i) / float(attack));
            const float fall = 1.0f - float(i) / float(end - begin);
            envelope[size_t(i)] = rise * fall * fall;
        }
    } else {
        const int length = std::max(2, int(noise.grainLength * rate));
        for (int g = 0; g < noise.grains; ++g) {
            const int at =
                int((random.Next() * 0.5f + 0.5f) * float(std::max(1, end - begin - length)));
            const float weight = 0.5f + 0.5f * std::abs(random.Next());
            for (int k = 0; k < length && at + k < end - begin; ++k) {
                const float phase = float(k) / float(length);
                envelope[size_t(at + k)] += weight * std::sin(std::numbers::pi_v<float> * phase);
            }
        }
    }
    for (int i = begin; i < end; ++i)
        clip_.samples[size_t(i)] +=
            noise.amplitude * envelope[size_t(i - begin)] * filter(random.Next()) * 2.0f;
}

AudioClip Synth::Finish(float peak) {
    std::vector<float>& samples = clip_.samples;
    float loudest = 0;
    for (float s : samples)
        loudest = std::max(loudest, std::abs(s));
    if (loudest > 0)
        for (float& s : samples)
            s *= peak / loudest;
    // What is left 10 ms after the sound has died away below hearing is dropped,
    // and the last 5 ms fade to zero, so that the clip never ends on a step.
    const size_t fade = std::min(samples.size(), size_t(clip_.sampleRate / 200));
    size_t heard = samples.size();
    while (heard > 0 && std::abs(samples[heard - 1]) < TailLevel)
        --heard;
    samples.resize(std::min(samples.size(), heard + 2 * fade));
    for (size_t k = 0; k < std::min(fade, samples.size()); ++k)
        samples[samples.size() - 1 - k] *= float(k) / float(fade);
    return std::move(clip_);
}

} // namespace engine
