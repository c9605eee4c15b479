#pragma once
// Instruments for listening to sound by numbers: a spectrum, the strongest
// partials in it, where its energy lies, how much of a stretch is not quiet.
// For tools and tests that check what a sound is like from its samples.
#include "engine/audio/AudioClip.h"

#include <cstddef>
#include <vector>

namespace engine::sound_analysis {

// The mean power spectrum of `length` samples from `from` (Hann windows of
// `size` samples, a power of two, half overlapping): `size / 2 + 1` bins, bin k
// at k * sampleRate / size Hz.
std::vector<double> PowerSpectrum(const AudioClip& clip, size_t from, size_t length,
                                  size_t size = 8192);

struct Partial {
    double hz = 0;
    double power = 0; // of the bin at the peak
};
// The `count` strongest local peaks of a spectrum above `minHz`, strongest first,
// each at least `apart` (a ratio, 1.04: 4 %) from a stronger one; the peak's frequency
// refined between bins.
std::vector<Partial> Peaks(const std::vector<double>& spectrum, int sampleRate, int count,
                           double minHz = 50, double apart = 1.04);

// Where the energy of a spectrum lies.
struct Balance {
    double centroidHz = 0; // the power-weighted mean frequency
    double below2k = 0;    // share of the power below 2 kHz
    double above8k = 0;    // share of the power above 8 kHz
};
Balance BalanceOf(const std::vector<double>& spectrum, int sampleRate);

// The share of `window`-second windows whose level (RMS) is above `thresholdDb` dBFS.
double LoudShare(const AudioClip& clip, double window = 0.01, double thresholdDb = -40);
// Seconds from the clip's peak to where its 10 ms level stays below `belowDb` under the peak.
double RingSeconds(const AudioClip& clip, double belowDb = 40);

} // namespace engine::sound_analysis
