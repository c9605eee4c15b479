#pragma once
// Plays clips on a fixed set of voices and mixes them into one mono stream.
//
// Two sides: the game's thread adds clips and asks for them to play; the
// output's thread (an audio device's callback, or a recorder on the game's
// thread) renders. They meet only through atomics and a fixed ring of
// requests, so rendering never allocates, never locks and never waits.
#include "engine/audio/AudioClip.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Mixer {
public:
    static constexpr int MaxClips = 64;
    static constexpr int MaxVoices = 24;
    static constexpr int QueueLength = 64;
    // Muting and unmuting ramp over this long, so that a cut never clicks.
    static constexpr float RampSeconds = 0.005f;

    explicit Mixer(int sampleRate = 48000);
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    int SampleRate() const { return sampleRate_; }

    // Game side. A clip is kept, unchanged, for the mixer's lifetime; its id
    // is returned, or -1 when the table is full or the clip's rate is not the mixer's.
    int AddClip(AudioClip clip);
    // Game side: the clip kept under an id, or nothing.
    const AudioClip* Clip(int id) const {
        return id >= 0 && size_t(id) < owned_.size() ? owned_[size_t(id)].get() : nullptr;
    }
    // Asks for a clip at a gain and a playback rate (1: as made, 2: an octave up),
    // to start `delay` seconds into the next render (a moment within a frame, so
    // that sounds asked for together need not start on the same sample).
    // False when the clip is unknown or too many requests are waiting.
    bool Play(int clip, float gain = 1, float rate = 1, float delay = 0);
    // While muted the output is silent and requests are dropped; what was playing stops.
    void SetMuted(bool muted);
    bool Muted() const { return muted_.load(std::memory_order_relaxed); }

    // Output side (one thread at a time): writes `frames` mono samples.
    void Render(float* out, int frames);
    // Voices sounding after the last render.
    int ActiveVoices() const { return activeVoices_.load(std::memory_order_relaxed); }
    // Samples rendered, and how many of them the limiter had to bend.
    uint64_t RenderedSamples() const { return rendered_.load(std::memory_order_relaxed); }
    uint64_t LimitedSamples() const { return limited_.load(std::memory_order_relaxed); }

    // The limiter leaves the mix alone below the knee and never lets it past the ceiling.
    static constexpr float LimiterKnee = 0.7f;     // -3.1 dBFS
    static constexpr float LimiterCeiling = 0.89f; // -1 dBFS
    static float Limit(float sample);

private:
    struct Request {
        int clip = -1;
        float gain = 1;
        float rate = 1;
        int wait = 0; // samples into the render
    };
    struct Voice {
        const AudioClip* clip = nullptr;
        double position = 0;
        float gain = 1;
        float rate = 1;
        int wait = 0; // samples of silence before it starts
    };

    void StartRequested();
    void Start(const Request& request);
    void MixVoice(Voice& voice, float* out, int frames);

    int sampleRate_;
    // Game side only; the clips themselves never move.
    std::vector<std::unique_ptr<AudioClip>> owned_;
    std::array<std::atomic<const AudioClip*>, MaxClips> clips_{};
    std::atomic<int> clipCount_{0};

    std::array<Request, QueueLength> queue_{};
    std::atomic<uint32_t> queueHead_{0}; // next slot the game writes
    std::atomic<uint32_t> queueTail_{0}; // next slot the output reads

    std::atomic<bool> muted_{false};
    std::atomic<int> activeVoices_{0};
    std::atomic<uint64_t> rendered_{0};
    std::atomic<uint64_t> limited_{0};

    // Output side only.
    std::array<Voice, MaxVoices> voices_{};
    float level_ = 1; // master level, ramping towards 0 (muted) or 1
};

} // namespace engine
