#pragma once
// Makes sounds by code: decaying tones built of sine partials (bells, metal,
// clicks) and filtered noise, laid into one clip at given start times. A clip
// made as a loop wraps: what sounds past its end is heard at its start, so
// that played over and over it joins without a seam.
//
//   engine::Synth synth(48000, 0.4f);
//   synth.Add(engine::Synth::Tone{.frequency = 1320, .decay = 0.2f, .partials = {{1, 1}, {2.7f,
//   0.4f}}}); synth.Add(engine::Synth::Noise{.duration = 0.01f, .amplitude = 0.3f, .centre =
//   3000}); engine::AudioClip clip = synth.Finish(0.8f);
#include "engine/audio/AudioClip.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Synth {
public:
    // One sine component of a tone: its frequency as a ratio of the tone's, its
    // amplitude, and its decay time as a fraction of the tone's (higher modes of
    // struck things die sooner).
    struct Partial {
        float ratio = 1;
        float amplitude = 1;
        float decayScale = 1;
    };

    struct Tone {
        float start = 0; // seconds into the clip
        float frequency = 440;
        float amplitude = 0.5f;
        float attack = 0.002f; // linear rise, seconds
        float decay = 0.3f;    // exponential fall: the level drops by e every `decay` seconds
        std::vector<Partial> partials = {{1, 1, 1}};
        // A held note: after `hold` seconds it is let go and dies by e every `release`
        // seconds (a key let up, a damper). 0: it rings until it has died away.
        float hold = 0;
        float release = 0.08f;
    };

    // Noise through a band-pass filter. With `grains` > 0 the noise comes in that many
    // short crackles scattered over the duration (paper, leaves); otherwise as one burst.
    struct Noise {
        float start = 0;
        float duration = 0.05f;
        float amplitude = 0.3f;
        float centre = 2000; // band-pass centre frequency, Hz
        float q = 1;         // band-pass sharpness
        int grains = 0;
        float grainLength = 0.012f;
        uint32_t seed = 1;
        // A sweep: the centre glides to this frequency over the duration (0: it stays).
        float centreEnd = 0;
        // A second-order low-pass after the band-pass, Hz (0: none): keeps the top of the
        // spectrum out of a sound that should be dull (paper, wood, air).
        float lowPass = 0;
        // The burst's fall: 2 is a quick squared fade, 1 a straight one, 0.5 a slow one.
        float fallPower = 2;
    };

    Synth(int sampleRate, float seconds);
    // A loop of exactly `samples` samples: sound past the end wraps round to the start.
    static Synth Loop(int sampleRate, size_t samples);

    void Add(const Tone& tone);
    void Add(const Noise& noise);

    // Below this a tail is not heard (-66 dBFS); the clip ends there.
    static constexpr float TailLevel = 0.0005f;

    // Scales the clip so that its loudest sample is `peak` (nothing for silence), ends it
    // 10 ms after its sound has died below `TailLevel`, fading the last 5 ms to zero so that it
    // never ends on a click, and hands it over. A clip made too short for its sound keeps
    // its whole length: its tail is cut, and the sound's maker must give it more time.
    AudioClip Finish(float peak);
    // For a loop: scales it so that its loudest sample is `peak`, keeping its length.
    AudioClip FinishLoop(float peak);

private:
    int Index(float seconds) const;
    // Where sample `i` (from the start) lands: itself, or wrapped in a loop; -1 past the end.
    long Place(long i) const;
    long End(long begin, long length) const;

    AudioClip clip_;
    bool loop_ = false;
};

} // namespace engine
