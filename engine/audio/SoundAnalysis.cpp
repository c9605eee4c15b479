/*
 * Measures a clip's samples in two separate ways. PowerSpectrum runs windowed stretches through
 * Fft and averages their power, and Peaks and BalanceOf read that result, recovering the bin width
 * from the spectrum's length, so they need it whole. LoudShare and RingSeconds stay in the time
 * domain and share WindowLevels, which cuts the clip into RMS windows. Nothing is kept between
 * calls.
 */
#include "engine/audio/SoundAnalysis.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

namespace engine::sound_analysis {

namespace {

// In place, iterative radix 2; `data.size()` is a power of two.
void Fft(std::vector<std::complex<double>>& data) {
    const size_t n = data.size();
    // Bit-reversal reordering: `j` counts with its carry running down from the top bit. With n =
    // 8, i = 1, 2, 3 gives j = 4, 2, 6. Swapping only when i < j keeps a pair from being swapped
    // back.
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j) std::swap(data[i], data[j]);
    }
    // Butterflies merge neighbouring transforms of len / 2 into ones of len; this works in place
    // only because of the reordering above.
    for (size_t len = 2; len <= n; len <<= 1) {
        const double angle = -2 * std::numbers::pi / double(len);
        const std::complex<double> turn(std::cos(angle), std::sin(angle));
        for (size_t i = 0; i < n; i += len) {
            std::complex<double> w(1, 0);
            for (size_t k = 0; k < len / 2; ++k) {
                const auto u = data[i + k];
                const auto v = data[i + k + len / 2] * w;
                data[i + k] = u + v;
                data[i + k + len / 2] = u - v;
                w *= turn;
            }
        }
    }
}

} // namespace

std::vector<double> PowerSpectrum(const AudioClip& clip, size_t from, size_t length, size_t size) {
    // Real input mirrors its upper half, so bins 0 to size / 2 hold everything.
    std::vector<double> power(size / 2 + 1, 0.0);
    const size_t end = std::min(clip.samples.size(), from + length);
    std::vector<std::complex<double>> frame(size);
    int frames = 0;
    // At least one window, zero-padded past the end, so that short sounds are seen whole.
    for (size_t at = from; at < end || frames == 0; at += size / 2) {
        for (size_t i = 0; i < size; ++i) {
            const double hann =
                0.5 - 0.5 * std::cos(2 * std::numbers::pi * double(i) / double(size));
            frame[i] = at + i < end ? hann * clip.samples[at + i] : 0.0;
        }
        Fft(frame);
        for (size_t k = 0; k < power.size(); ++k)
            power[k] += std::norm(frame[k]);
        ++frames;
        // Stops once a window reaches the end: 10000 samples with size 8192 take windows at 0 and
        // 4096, not a third at 8192.
        if (at + size >= end) break;
    }
    for (double& p : power)
        p /= frames;
    return power;
}

std::vector<Partial> Peaks(const std::vector<double>& spectrum, int sampleRate, int count,
                           double minHz, double apart) {
    const double binHz = double(sampleRate) / double(2 * (spectrum.size() - 1));
    std::vector<Partial> candidates;
    for (size_t k = 1; k + 1 < spectrum.size(); ++k) {
        if (double(k) * binHz < minHz) continue;
        // Strict on the left only, so two equal top bins give one candidate, the lower.
        if (spectrum[k] <= spectrum[k - 1] || spectrum[k] < spectrum[k + 1]) continue;
        // A parabola through the peak and its neighbours, in decibels.
        const double a = std::log(spectrum[k - 1] + 1e-30), b = std::log(spectrum[k] + 1e-30),
                     c = std::log(spectrum[k + 1] + 1e-30);
        const double d = a - 2 * b + c;
        // Offset of the parabola's top in bins: logs 0, 2, 1 give d = -3 and a shift of about
        // +0.17, towards the stronger neighbour. A flat fit has no top and stays on the bin.
        const double shift = d < 0 ? 0.5 * (a - c) / d : 0.0;
        candidates.push_back({(double(k) + shift) * binHz, spectrum[k]});
    }
    std::sort(candidates.begin(), candidates.end(),
              [](const Partial& x, const Partial& y) { return x.power > y.power; });
    std::vector<Partial> chosen;
    // Going strongest first means a close neighbour is always dropped in favour of the stronger
    // peak.
    for (const Partial& p : candidates) {
        if (int(chosen.size()) >= count) break;
        const bool near = std::any_of(chosen.begin(), chosen.end(), [&](const Partial& q) {
            return std::max(p.hz, q.hz) / std::min(p.hz, q.hz) < apart;
        });
        if (!near) chosen.push_back(p);
    }
    return chosen;
}

Balance BalanceOf(const std::vector<double>& spectrum, int sampleRate) {
    const double binHz = double(sampleRate) / double(2 * (spectrum.size() - 1));
    double total = 0, weighted = 0, low = 0, high = 0;
    for (size_t k = 0; k < spectrum.size(); ++k) {
        const double hz = double(k) * binHz;
        total += spectrum[k];
        weighted += spectrum[k] * hz;
        if (hz < 2000) low += spectrum[k];
        if (hz > 8000) high += spectrum[k];
    }
    // Silence yields all zeros instead of a division by zero.
    if (total <= 0) return {};
    return {weighted / total, low / total, high / total};
}

namespace {
std::vector<double> WindowLevels(const AudioClip& clip, double window) {
    const size_t size = std::max<size_t>(1, size_t(window * clip.sampleRate));
    std::vector<double> levels;
    // Only whole windows count: at 48 kHz and 0.01 s, 1000 samples give two levels and the last 40
    // are ignored. A clip shorter than one window gives none, which callers must handle.
    for (size_t at = 0; at + size <= clip.samples.size(); at += size) {
        double sum = 0;
        for (size_t i = at; i < at + size; ++i)
            sum += double(clip.samples[i]) * clip.samples[i];
        levels.push_back(std::sqrt(sum / double(size)));
    }
    return levels;
}
} // namespace

double LoudShare(const AudioClip& clip, double window, double thresholdDb) {
    const auto levels = WindowLevels(clip, window);
    if (levels.empty()) return 0;
    // Decibels of amplitude, hence 20: -40 dB is a level of 0.01.
    const double threshold = std::pow(10.0, thresholdDb / 20);
    return double(std::count_if(levels.begin(), levels.end(),
                                [&](double l) { return l > threshold; })) /
           double(levels.size());
}

double RingSeconds(const AudioClip& clip, double belowDb) {
    const auto levels = WindowLevels(clip, 0.01);
    if (levels.empty()) return 0;
    const size_t loudest = size_t(std::max_element(levels.begin(), levels.end()) - levels.begin());
    const double floor = levels[loudest] * std::pow(10.0, -belowDb / 20);
    size_t last = loudest;
    // Scans to the end rather than stopping at the first quiet window, so a later sound above the
    // floor extends the ring.
    for (size_t i = loudest; i < levels.size(); ++i)
        if (levels[i] > floor) last = i;
    // The loudest window counts too, so the shortest result here is 0.01 s.
    return double(last - loudest + 1) * 0.01;
}

} // namespace engine::sound_analysis
