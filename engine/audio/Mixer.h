#pragma once
// Plays clips on a fixed set of voices and mixes them into one mono stream.
//
// Voices play on buses: each bus has its own gain (ramped, so that a change
// never clicks), may be ducked under another bus (its gain dips while that
// bus sounds), and may hold one looped clip (music, an ambience) that fades
// in when asked for, fades out when replaced or stopped, and crossfades into
// its successor. A whole-output pause fades everything out and then holds
// every voice where it is until the pause ends.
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
    static constexpr int MaxBuses = 4;
    static constexpr int QueueLength = 64;
    // Muting and unmuting ramp over this long, so that a cut never clicks.
    static constexpr float RampSeconds = 0.005f;
    // A pause fades the whole output out over this long, and its end fades it back in.
    static constexpr float PauseSeconds = 0.25f;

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
    // that sounds asked for together need not start on the same sample), on a bus.
    // False when the clip or bus is unknown or too many requests are waiting.
    bool Play(int clip, float gain = 1, float rate = 1, float delay = 0, int bus = 0);
    // While muted the output is silent and requests are dropped; what was playing stops.
    // A bus's loop is still wanted: it starts again, from its beginning, when unmuted.
    void SetMuted(bool muted);
    bool Muted() const { return muted_.load(std::memory_order_relaxed); }

    // The bus's loop: `clip` plays over and over from its start, fading in over
    // `fadeSeconds`; whatever looped there before fades out meanwhile. -1 stops the
    // loop with that fade. Asking again for the clip that plays, or is fading out,
    // keeps it playing where it is. A wish, not a request: it is never dropped.
    void SetLoop(int bus, int clip, float fadeSeconds);
    int Loop(int bus) const;
    // The bus's gain, reached in a straight ramp over `seconds` (0: at once).
    void SetBusGain(int bus, float gain, float seconds = 0);
    // Ducking: while bus `by` sounds, this bus dips by up to `depthDb`: fully once
    // the key's level reaches `threshold` (a sample level), in proportion below it.
    // The dip comes in over `attack` seconds and goes again over `release`.
    struct Ducking {
        int by = -1; // -1: not ducked
        float depthDb = 6;
        float threshold = 0.1f;
        float attack = 0.02f;
        float release = 0.4f;
    };
    void SetDucking(int bus, const Ducking& ducking);
    // The pause of the application: fades out, then holds every voice and loop in place.
    void SetPaused(bool paused);
    bool Paused() const { return paused_.load(std::memory_order_relaxed); }
    // Paused and faded out: the output may stop pulling until the pause ends.
    bool Silent() const { return silent_.load(std::memory_order_relaxed); }

    // Output side (one thread at a time): writes `frames` mono samples.
    void Render(float* out, int frames);
    // Voices sounding after the last render (cues and loops).
    int ActiveVoices() const { return activeVoices_.load(std::memory_order_relaxed); }
    // A bus's gain after ducking, as the last render left it (for meters and tests).
    float BusLevel(int bus) const;
    // Samples rendered, and how many of them the limiter had to bend.
    uint64_t RenderedSamples() const { return rendered_.load(std::memory_order_relaxed); }
    uint64_t LimitedSamples() const { return limited_.load(std::memory_order_relaxed); }

    // The limiter leaves the mix alone below the knee and never lets it past the
    // ceiling: -1.5 dBFS between samples, so that the peak between them (what a
    // converter makes of it) stays under -1 dBFS.
    static constexpr float LimiterKnee = 0.6f;     // -4.4 dBFS
    static constexpr float LimiterCeiling = 0.84f; // -1.5 dBFS
    static float Limit(float sample);

private:
    struct Request {
        int clip = -1;
        float gain = 1;
        float rate = 1;
        int wait = 0; // samples into the render
        int bus = 0;
    };
    struct Voice {
        const AudioClip* clip = nullptr;
        double position = 0;
        float gain = 1;
        float rate = 1;
        int wait = 0; // samples of silence before it starts
        int bus = 0;
    };
    struct LoopVoice {
        const AudioClip* clip = nullptr;
        int id = -1;
        size_t position = 0;
        float level = 0, target = 0, step = 0; // a fade, per sample
    };
    // Game side writes, output side reads.
    struct BusControl {
        std::atomic<float> gain{1}, gainSeconds{0};
        std::atomic<int> loop{-1};
        std::atomic<float> loopFade{0};
        std::atomic<int> duckBy{-1};
        std::atomic<float> duckDepth{1}, duckThreshold{0.1f}, duckAttack{0.02f}, duckRelease{0.4f};
        std::atomic<float> level{1}; // written by the output side
    };
    // Output side only.
    struct BusState {
        float gain = 1, gainTarget = 1, gainStep = 0;
        LoopVoice current, leaving;
        float key = 0;  // the level of the bus that ducks this one, followed
        float duck = 1; // the dip it causes, as a gain
    };
    static constexpr int BlockFrames = 256;

    void StartRequested();
    void Start(const Request& request);
    void FollowLoop(int bus);
    void MixVoice(Voice& voice, float* out, int frames);
    void MixLoop(LoopVoice& loop, float* out, int frames);
    void RenderBlock(float* out, int frames);
    void DropAll();

    int sampleRate_;
    // Game side only; the clips themselves never move.
    std::vector<std::unique_ptr<AudioClip>> owned_;
    std::array<std::atomic<const AudioClip*>, MaxClips> clips_{};
    std::atomic<int> clipCount_{0};

    std::array<Request, QueueLength> queue_{};
    std::atomic<uint32_t> queueHead_{0}; // next slot the game writes
    std::atomic<uint32_t> queueTail_{0}; // next slot the output reads

    std::atomic<bool> muted_{false};
    std::atomic<bool> paused_{false};
    std::atomic<bool> silent_{false};
    std::atomic<int> activeVoices_{0};
    std::atomic<uint64_t> rendered_{0};
    std::atomic<uint64_t> limited_{0};
    std::array<BusControl, MaxBuses> control_{};

    // Output side only.
    std::array<Voice, MaxVoices> voices_{};
    std::array<BusState, MaxBuses> buses_{};
    std::array<std::array<float, BlockFrames>, MaxBuses> busMix_{};
    float level_ = 1;      // master level, ramping towards 0 (muted) or 1
    float pauseLevel_ = 1; // ramping towards 0 (paused) or 1
};

} // namespace engine
