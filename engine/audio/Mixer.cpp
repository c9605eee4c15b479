/*
 * Mixes clips into blocks of mono samples, with one thread asking for sounds and another possibly
 * rendering them. Play writes requests into a ring buffer, and Render takes them out, gives each a
 * voice, sums the voices and applies the mute ramp and limiter. The two sides share only atomics,
 * clip pointers and queue slots, so Play must have one caller at a time and Render likewise.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

Mixer::Mixer(int sampleRate) : sampleRate_(std::max(1, sampleRate)) {}

int Mixer::AddClip(AudioClip clip) {
    const int id = clipCount_.load(std::memory_order_relaxed);
    if (id >= MaxClips || clip.sampleRate != sampleRate_) return -1;
    owned_.push_back(std::make_unique<AudioClip>(std::move(clip)));
    // The pointer is stored before the count, so an id that passes Play's range check already has
    // its clip. The clip is held by unique_ptr, so its address stays put when owned_ grows.
    clips_[size_t(id)].store(owned_.back().get(), std::memory_order_release);
    clipCount_.store(id + 1, std::memory_order_release);
    return id;
}

bool Mixer::Play(int clip, float gain, float rate, float delay) {
    if (clip < 0 || clip >= clipCount_.load(std::memory_order_acquire)) return false;
    // Written as negated comparisons so that NaN is refused along with zero and negative values.
    if (Muted() || !(gain > 0) || !(rate > 0)) return false;
    const uint32_t head = queueHead_.load(std::memory_order_relaxed);
    // The counters run on without being reset, and unsigned subtraction gives the number waiting
    // even after head wraps round.
    if (head - queueTail_.load(std::memory_order_acquire) >= QueueLength) return false;
    // Delay becomes whole samples, capped at one second: 0.25 s at 48000 Hz is 12000.
    const int wait = delay > 0 ? int(std::min(delay, 1.0f) * float(sampleRate_)) : 0;
    queue_[head % QueueLength] = {clip, gain, rate, wait};
    // Published after the slot is filled, so the rendering side never reads a half-written
    // request.
    queueHead_.store(head + 1, std::memory_order_release);
    return true;
}

void Mixer::SetMuted(bool muted) {
    muted_.store(muted, std::memory_order_relaxed);
}

void Mixer::StartRequested() {
    uint32_t tail = queueTail_.load(std::memory_order_relaxed);
    const uint32_t head = queueHead_.load(std::memory_order_acquire);
    for (; tail != head; ++tail)
        Start(queue_[tail % QueueLength]);
    // Slots are given back only once they have been read, so Play cannot overwrite one still in
    // use.
    queueTail_.store(tail, std::memory_order_release);
}

void Mixer::Start(const Request& request) {
    const AudioClip* clip = clips_[size_t(request.clip)].load(std::memory_order_acquire);
    if (!clip || clip->samples.empty()) return;
    // A free voice, or else the one furthest through its clip: it has the least left to say.
    Voice* chosen = &voices_[0];
    double furthest = -1;
    for (Voice& v : voices_) {
        if (!v.clip) {
            chosen = &v;
            break;
        }
        // A voice still waiting counts as 0, so it gives way only if no other voice has got
        // further.
        const double through = v.wait > 0 ? 0.0 : v.position / double(v.clip->samples.size());
        if (through > furthest) {
            furthest = through;
            chosen = &v;
        }
    }
    *chosen = {clip, 0.0, request.gain, request.rate, request.wait};
}

void Mixer::MixVoice(Voice& voice, float* out, int frames) {
    const std::vector<float>& s = voice.clip->samples;
    // Relies on Start turning away empty clips, since size() - 1 would wrap round.
    const double last = double(s.size() - 1);
    // A wait of 800 in a block of 512 uses up the whole block and leaves 288 for the next.
    const int silent = std::min(voice.wait, frames);
    voice.wait -= silent;
    for (int i = silent; i < frames; ++i) {
        if (voice.position > last) {
            voice.clip = nullptr;
            return;
        }
        const size_t at = size_t(voice.position);
        const float fraction = float(voice.position - double(at));
        const float next = at + 1 < s.size() ? s[at + 1] : 0.0f;
        // Blends neighbouring samples, so a rate other than 1 works: position 2.25 takes three
        // quarters of s[2] and a quarter of s[3].
        out[i] += voice.gain * (s[at] + (next - s[at]) * fraction);
        voice.position += voice.rate;
    }
}

// Transparent below the knee; above, a smooth bend towards the ceiling instead of a hard clip.
float Mixer::Limit(float x) {
    const float a = std::abs(x);
    if (a <= LimiterKnee) return x;
    constexpr float room = LimiterCeiling - LimiterKnee;
    // tanh leaves zero with slope 1, so the curve joins the straight part without a corner and
    // does not pass LimiterCeiling.
    return std::copysign(LimiterKnee + room * std::tanh((a - LimiterKnee) / room), x);
}

void Mixer::Render(float* out, int frames) {
    std::fill(out, out + std::max(0, frames), 0.0f);
    if (frames <= 0) return;
    const bool muted = Muted();
    // Waits for the ramp to reach zero, because cutting voices at an audible level would click.
    if (muted && level_ <= 0) {
        // Silent: drop what is waiting and playing, so that unmuting starts afresh.
        for (Voice& v : voices_)
            v.clip = nullptr;
        queueTail_.store(queueHead_.load(std::memory_order_acquire), std::memory_order_release);
        activeVoices_.store(0, std::memory_order_relaxed);
        return;
    }
    StartRequested();
    int active = 0;
    for (Voice& v : voices_)
        if (v.clip) {
            MixVoice(v, out, frames);
            active += v.clip != nullptr;
        }
    const float step = 1.0f / (RampSeconds * float(sampleRate_));
    const float target = muted ? 0.0f : 1.0f;
    uint64_t limited = 0;
    for (int i = 0; i < frames; ++i) {
        // Moves a little each sample, so a full fade takes RampSeconds whatever the block size;
        // min and max stop it overshooting.
        level_ =
            level_ < target ? std::min(target, level_ + step) : std::max(target, level_ - step);
        const float x = out[i] * level_;
        limited += std::abs(x) > LimiterKnee;
        out[i] = Limit(x);
    }
    activeVoices_.store(active, std::memory_order_relaxed);
    rendered_.fetch_add(uint64_t(frames), std::memory_order_relaxed);
    limited_.fetch_add(limited, std::memory_order_relaxed);
}

} // namespace engine
