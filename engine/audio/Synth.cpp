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

// The usual biquads: a constant-gain band-pass, and a low-pass.
struct Biquad {
    float b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    float x1 = 0, x2 = 0, y1 = 0, y2 = 0;

    void BandPass(float centre, float q, int sampleRate) {
        const float w = 2 * std::numbers::pi_v<float> * centre / float(sampleRate);
        const float alpha = std::sin(w) / (2 * q);
        const float a0 = 1 + alpha;
        b0 = alpha / a0;
        b1 = 0;
        b2 = -alpha / a0;
        a1 = -2 * std::cos(w) / a0;
        a2 = (1 - alpha) / a0;
    }
    void LowPass(float cutoff, int sampleRate) {
        const float w = 2 * std::numbers::pi_v<float> * cutoff / float(sampleRate);
        const float alpha = std::sin(w) / (2 * 0.7071f);
        const float a0 = 1 + alpha;
        const float c = std::cos(w);
        b0 = (1 - c) / 2 / a0;
        b1 = (1 - c) / a0;
        b2 = b0;
        a1 = -2 * c / a0;
        a2 = (1 - alpha) / a0;
    }
    float operator()(float x) {
        const float y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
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

Synth Synth::Loop(int sampleRate, size_t samples) {
    Synth synth(sampleRate, 0);
    synth.clip_.samples.assign(samples, 0.0f);
    synth.loop_ = true;
    return synth;
}

int Synth::Index(float seconds) const {
    return std::clamp(int(seconds * float(clip_.sampleRate)), 0, int(clip_.samples.size()));
}

long Synth::Place(long i) const {
    const long size = long(clip_.samples.size());
    if (i < size) return i;
    return loop_ && size > 0 ? i % size : -1;
}

// One past the last sample a sound starting at `begin` may write: the clip's end,
// or in a loop a whole turn later (a sound never overlaps itself).
long Synth::End(long begin, long length) const {
    const long size = long(clip_.samples.size());
    return loop_ ? begin + std::min(length, size) : std::min(size, begin + length);
}

void Synth::Add(const Tone& tone) {
    const float rate = float(clip_.sampleRate);
    const long begin = Index(tone.start);
    const long end = End(begin, long(clip_.samples.size()));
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
        const long held = tone.hold > 0 ? long(tone.hold * rate) : end - begin;
        const float let = std::exp(-1.0f / (std::max(1e-3f, std::min(decay, tone.release)) * rate));
        double c = 1, s = 0;
        float level = tone.amplitude * p.amplitude;
        for (long i = begin; i < end; ++i) {
            const long t = i - begin;
            const float rise = t < attack ? float(t) / float(attack) : 1.0f;
            clip_.samples[size_t(Place(i))] += level * rise * float(s);
            const double nc = c * turnCos - s * turnSin;
            s = s * turnCos + c * turnSin;
            c = nc;
            if (t >= attack) level *= t < held ? fall : let;
            if (level < 1e-4f) break; // -80 dBFS: inaudible, and the rest is free
        }
    }
}

void Synth::Add(const Noise& noise) {
    const float rate = float(clip_.sampleRate);
    const long begin = Index(noise.start);
    const long end = End(begin, long(std::max(0.0f, noise.duration) * rate));
    if (end <= begin) return;
    const long length = end - begin;
    XorShift random{noise.seed ? noise.seed : 1};
    Biquad band, low;
    band.BandPass(noise.centre, std::max(0.1f, noise.q), clip_.sampleRate);
    if (noise.lowPass > 0) low.LowPass(std::min(noise.lowPass, rate * 0.45f), clip_.sampleRate);
    // Envelope: one burst with a quick rise and a fall to the end, or scattered grains.
    std::vector<float> envelope(size_t(length), 0.0f);
    if (noise.grains <= 0) {
        const int attack = std::max(1, int(0.002f * rate));
        for (long i = 0; i < length; ++i) {
            const float rise = std::min(1.0f, float(i) / float(attack));
            const float fall = std::pow(1.0f - float(i) / float(length), noise.fallPower);
            envelope[size_t(i)] = rise * fall;
        }
    } else {
        const long grain = std::max(2L, long(noise.grainLength * rate));
        for (int g = 0; g < noise.grains; ++g) {
            const long at =
                long((random.Next() * 0.5f + 0.5f) * float(std::max(1L, length - grain)));
            const float weight = 0.5f + 0.5f * std::abs(random.Next());
            for (long k = 0; k < grain && at + k < length; ++k) {
                const float phase = float(k) / float(grain);
                envelope[size_t(at + k)] += weight * std::sin(std::numbers::pi_v<float> * phase);
            }
        }
    }
    const bool sweep = noise.centreEnd > 0 && noise.centreEnd != noise.centre;
    for (long i = 0; i < length; ++i) {
        if (sweep && i % 32 == 0) {
            const float t = float(i) / float(length);
            const float centre = noise.centre * std::pow(noise.centreEnd / noise.centre, t);
            band.BandPass(centre, std::max(0.1f, noise.q), clip_.sampleRate);
        }
        float x = band(random.Next());
        if (noise.lowPass > 0) x = low(x);
        clip_.samples[size_t(Place(begin + i))] += noise.amplitude * envelope[size_t(i)] * x * 2.0f;
    }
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

namespace engine {

AudioClip Synth::FinishLoop(float peak) {
    float loudest = 0;
    for (float s : clip_.samples)
        loudest = std::max(loudest, std::abs(s));
    if (loudest > 0)
        for (float& s : clip_.samples)
            s *= peak / loudest;
    return std::move(clip_);
}

} // namespace engine
