/*
 * Mixes one-shot voices and fading loops into buses, then sums the buses into one limited mono
 * output. The controlling side leaves play requests in a ring queue and settings in atomics; the
 * rendering side picks them up at the start of a block, so neither waits on a lock. Within a block
 * the order is requests and loops, bus gains, ducking, the sum, then mute and pause fades and the
 * limiter. Voices, loop states and ramp levels belong to the rendering side alone, so Render must
 * have a single caller at a time.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

namespace {

bool ValidBus(int bus) {
    return bus >= 0 && bus < Mixer::MaxBuses;
}

// One step of a linear ramp from `value` towards `target`.
float Towards(float value, float target, float step) {
    // Stops exactly on the target, never past it, so callers can test for an end such as level_ <=
    // 0.
    return value < target ? std::min(target, value + step) : std::max(target, value - step);
}

} // namespace

Mixer::Mixer(int sampleRate) : sampleRate_(std::max(1, sampleRate)) {}

int Mixer::AddClip(AudioClip clip) {
    const int id = clipCount_.load(std::memory_order_relaxed);
    // Clips are not resampled to the mixer's rate, so one with another rate is refused just as one
    // too many is.
    if (id >= MaxClips || clip.sampleRate != sampleRate_) return -1;
    owned_.push_back(std::make_unique<AudioClip>(std::move(clip)));
    // The pointer is published before the count, so a reader that sees the new count also finds
    // the clip. owned_ holds pointers, so its growth does not move clips that are playing.
    clips_[size_t(id)].store(owned_.back().get(), std::memory_order_release);
    clipCount_.store(id + 1, std::memory_order_release);
    return id;
}

bool Mixer::Play(int clip, float gain, float rate, float delay, int bus) {
    if (clip < 0 || clip >= clipCount_.load(std::memory_order_acquire) || !ValidBus(bus))
        return false;
    // Written as negations so that NaN is refused too.
    if (Muted() || !(gain > 0) || !(rate > 0)) return false;
    const uint32_t head = queueHead_.load(std::memory_order_relaxed);
    // The counters only grow and are reduced to a slot on use; their unsigned difference is the
    // number waiting, even after a wrap. Since head is read and stored without an exchange, only
    // one thread may call Play at a time.
    if (head - queueTail_.load(std::memory_order_acquire) >= QueueLength) return false;
    // Seconds become samples, at most one second's worth: 0.5 at 48000 Hz waits 24000 samples.
    const int wait = delay > 0 ? int(std::min(delay, 1.0f) * float(sampleRate_)) : 0;
    queue_[head % QueueLength] = {clip, gain, rate, wait, bus};
    queueHead_.store(head + 1, std::memory_order_release);
    return true;
}

void Mixer::SetMuted(bool muted) {
    muted_.store(muted, std::memory_order_relaxed);
}

void Mixer::SetLoop(int bus, int clip, float fadeSeconds) {
    if (!ValidBus(bus)) return;
    BusControl& c = control_[size_t(bus)];
    // Stored before the loop id, whose release makes this fade visible to FollowLoop once it
    // acquires the new id.
    c.loopFade.store(std::max(0.0f, fadeSeconds), std::memory_order_relaxed);
    c.loop.store(clip < 0 ? -1 : clip, std::memory_order_release);
}

int Mixer::Loop(int bus) const {
    return ValidBus(bus) ? control_[size_t(bus)].loop.load(std::memory_order_relaxed) : -1;
}

void Mixer::SetBusGain(int bus, float gain, float seconds) {
    if (!ValidBus(bus) || !(gain >= 0)) return;
    BusControl& c = control_[size_t(bus)];
    c.gainSeconds.store(std::max(0.0f, seconds), std::memory_order_relaxed);
    c.gain.store(gain, std::memory_order_release);
}

void Mixer::SetDucking(int bus, const Ducking& d) {
    if (!ValidBus(bus)) return;
    BusControl& c = control_[size_t(bus)];
    // Decibels become a gain factor: 12 dB gives 10^(-0.6), about 0.25. A negative depth counts as
    // 0 and gives 1, no ducking.
    c.duckDepth.store(std::pow(10.0f, -std::max(0.0f, d.depthDb) / 20), std::memory_order_relaxed);
    c.duckThreshold.store(std::max(1e-4f, d.threshold), std::memory_order_relaxed);
    c.duckAttack.store(std::max(1e-3f, d.attack), std::memory_order_relaxed);
    c.duckRelease.store(std::max(1e-3f, d.release), std::memory_order_relaxed);
    // Stored last to publish the values above. A bus keyed on itself or on an invalid one gets -1,
    // which turns ducking off.
    c.duckBy.store(ValidBus(d.by) && d.by != bus ? d.by : -1, std::memory_order_release);
}

void Mixer::SetPaused(bool paused) {
    paused_.store(paused, std::memory_order_relaxed);
}

float Mixer::BusLevel(int bus) const {
    return ValidBus(bus) ? control_[size_t(bus)].level.load(std::memory_order_relaxed) : 0.0f;
}

void Mixer::StartRequested() {
    uint32_t tail = queueTail_.load(std::memory_order_relaxed);
    const uint32_t head = queueHead_.load(std::memory_order_acquire);
    for (; tail != head; ++tail)
        Start(queue_[tail % QueueLength]);
    // The tail moves only after the slots have been read, so Play cannot overwrite a request still
    // in use.
    queueTail_.store(tail, std::memory_order_release);
}

void Mixer::Start(const Request& request) {
    const AudioClip* clip = clips_[size_t(request.clip)].load(std::memory_order_acquire);
    // Empty clips must stop here: MixVoice takes size() - 1, which would wrap around.
    if (!clip || clip->samples.empty()) return;
    // A free voice, or else the one furthest through its clip: it has the least left to say.
    Voice* chosen = &voices_[0];
    double furthest = -1;
    for (Voice& v : voices_) {
        if (!v.clip) {
            chosen = &v;
            break;
        }
        // A voice still waiting counts as not begun, so it is the last to be replaced. At 36000 of
        // 48000 samples a voice is 0.75 through and gives way before one at 0.5.
        const double through = v.wait > 0 ? 0.0 : v.position / double(v.clip->samples.size());
        if (through > furthest) {
            furthest = through;
            chosen = &v;
        }
    }
    *chosen = {clip, 0.0, request.gain, request.rate, request.wait, request.bus};
}

// Brings the bus's loops in line with the loop wanted: a new one fades in from
// its start, the one it replaces fades out, one asked back returns from where it is.
void Mixer::FollowLoop(int bus) {
    const BusControl& c = control_[size_t(bus)];
    BusState& s = buses_[size_t(bus)];
    const int want = c.loop.load(std::memory_order_acquire);
    // Even a fade of 0 lasts RampSeconds, which prevents a click. Two seconds at 48000 Hz make a
    // step of 1/96000 per sample.
    const float fade = std::max(RampSeconds, c.loopFade.load(std::memory_order_relaxed));
    const float step = 1.0f / (fade * float(sampleRate_));
    if (s.current.id != want) {
        const AudioClip* clip = want >= 0 && want < clipCount_.load(std::memory_order_acquire)
                                    ? clips_[size_t(want)].load(std::memory_order_acquire)
                                    : nullptr;
        if (clip && clip->samples.empty()) clip = nullptr;
        if (want >= 0 && s.leaving.id == want) {
            // Both keep their position and level, so a loop asked back in mid-fade rises from
            // where it had sunk to.
            std::swap(s.current, s.leaving);
        } else {
            // A third loop in one fade: the oldest, already fading, gives way at once.
            if (s.current.clip) s.leaving = s.current;
            s.current = clip ? LoopVoice{clip, want, 0, 0, 1, step} : LoopVoice{};
        }
    }
    // Set on every block, not just on a change, so that swapped loops turn their ramps round and a
    // new fade time applies at once.
    s.current.target = 1;
    s.current.step = step;
    s.leaving.target = 0;
    s.leaving.step = step;
}

void Mixer::MixVoice(Voice& voice, float* out, int frames) {
    const std::vector<float>& s = voice.clip->samples;
    const double last = double(s.size() - 1);
    // A delay may outlast the block: with 700 samples to wait and 512 frames, all 512 stay silent
    // and 188 remain for the next block.
    const int silent = std::min(voice.wait, frames);
    voice.wait -= silent;
    for (int i = silent; i < frames; ++i) {
        // Checked before reading, so the index stays within the clip at any rate. A null clip
        // marks the voice as free.
        if (voice.position > last) {
            voice.clip = nullptr;
            return;
        }
        const size_t at = size_t(voice.position);
        const float fraction = float(voice.position - double(at));
        // Linear interpolation lets the rate be fractional: at position 2.25 between samples 0.4
        // and 0.8 the value is 0.5. On the last sample the fraction is 0, so the 0 used for its
        // missing neighbour is not heard.
        const float next = at + 1 < s.size() ? s[at + 1] : 0.0f;
        out[i] += voice.gain * (s[at] + (next - s[at]) * fraction);
        voice.position += voice.rate;
    }
}

void Mixer::MixLoop(LoopVoice& loop, float* out, int frames) {
    if (!loop.clip) return;
    const std::vector<float>& s = loop.clip->samples;
    for (int i = 0; i < frames; ++i) {
        loop.level = Towards(loop.level, loop.target, loop.step);
        out[i] += loop.level * s[loop.position];
        if (++loop.position >= s.size()) loop.position = 0; // the clip is made to join here
        // Only a loop on its way out has target 0, so a new loop starting at level 0 is not
        // dropped here.
        if (loop.level <= 0 && loop.target <= 0) {
            loop = LoopVoice{};
            return;
        }
    }
}

// Transparent below the knee; above, a smooth bend towards the ceiling instead of a hard clip.
float Mixer::Limit(float x) {
    const float a = std::abs(x);
    if (a <= LimiterKnee) return x;
    constexpr float room = LimiterCeiling - LimiterKnee;
    // tanh starts with slope 1, so the curve joins the straight part without a corner, and it
    // levels off at the ceiling. An input one `room` above the knee comes out about 0.76 of `room`
    // above it.
    return std::copysign(LimiterKnee + room * std::tanh((a - LimiterKnee) / room), x);
}

void Mixer::DropAll() {
    for (Voice& v : voices_)
        v.clip = nullptr;
    for (BusState& b : buses_)
        b.current = b.leaving = LoopVoice{};
    // Moving the tail up to the head discards the waiting requests unplayed. The wanted loops stay
    // in control_, from where FollowLoop can start them again.
    queueTail_.store(queueHead_.load(std::memory_order_acquire), std::memory_order_release);
    activeVoices_.store(0, std::memory_order_relaxed);
}

void Mixer::Render(float* out, int frames) {
    for (int done = 0; done < frames; done += BlockFrames)
        RenderBlock(out + done, std::min(BlockFrames, frames - done));
}

void Mixer::RenderBlock(float* out, int frames) {
    std::fill(out, out + frames, 0.0f);
    const bool muted = Muted();
    // Muting takes effect only once the fade at the end of this method has brought level_ to 0, so
    // the sound is not cut with a click.
    if (muted && level_ <= 0) {
        // Silent: drop what is waiting and playing, so that unmuting starts afresh.
        DropAll();
        return;
    }
    const bool paused = Paused();
    silent_.store(paused && pauseLevel_ <= 0, std::memory_order_relaxed);
    if (paused && pauseLevel_ <= 0) return; // held: nothing moves until the pause ends
    // Placed after the pause check, so requests made while held stay queued and start when the
    // pause ends.
    StartRequested();
    const float rate = float(sampleRate_);
    int active = 0;
    for (int b = 0; b < MaxBuses; ++b) {
        FollowLoop(b);
        std::fill(busMix_[size_t(b)].begin(), busMix_[size_t(b)].begin() + frames, 0.0f);
    }
    for (Voice& v : voices_)
        if (v.clip) {
            MixVoice(v, busMix_[size_t(v.bus)].data(), frames);
            // Tested again after mixing because MixVoice clears the clip of a voice that ended in
            // this block.
            active += v.clip != nullptr;
        }
    // Each bus at its gain, ramping to a new one without a step.
    for (int b = 0; b < MaxBuses; ++b) {
        BusState& s = buses_[size_t(b)];
        float* mix = busMix_[size_t(b)].data();
        MixLoop(s.current, mix, frames);
        MixLoop(s.leaving, mix, frames);
        active += (s.current.clip != nullptr) + (s.leaving.clip != nullptr);
        const BusControl& c = control_[size_t(b)];
        const float target = c.gain.load(std::memory_order_acquire);
        // The step is worked out once per target; doing so every block from the shrinking distance
        // would stretch the ramp. From 1 to 0.4 over 0.5 s at 48000 Hz it is 0.6/24000 per sample;
        // with 0 seconds the first sample covers it all.
        if (target != s.gainTarget) {
            // A new target: a straight ramp to it from where the gain is now.
            const float seconds = c.gainSeconds.load(std::memory_order_relaxed);
            s.gainTarget = target;
            s.gainStep = seconds > 0 ? std::abs(target - s.gain) / (seconds * rate)
                                     : std::abs(target - s.gain);
        }
        for (int i = 0; i < frames; ++i) {
            s.gain = Towards(s.gain, target, s.gainStep);
            mix[i] *= s.gain;
        }
    }
    // Ducking, keyed on the other bus's sound at its own gain.
    for (int b = 0; b < MaxBuses; ++b) {
        const BusControl& c = control_[size_t(b)];
        BusState& s = buses_[size_t(b)];
        const int by = c.duckBy.load(std::memory_order_acquire);
        if (by < 0) {
            s.duck = 1;
            continue;
        }
        const float depth = c.duckDepth.load(std::memory_order_relaxed);
        const float threshold = c.duckThreshold.load(std::memory_order_relaxed);
        // Per-sample smoothing factors: after the attack or release time about 63% of the way to a
        // steady target is covered.
        const float attack =
            1 - std::exp(-1 / (c.duckAttack.load(std::memory_order_relaxed) * rate));
        const float release =
            1 - std::exp(-1 / (c.duckRelease.load(std::memory_order_relaxed) * rate));
        const float hold = std::exp(-1 / (0.1f * rate)); // the key's level falls over 0.1 s
        const float* key = busMix_[size_t(by)].data();
        float* mix = busMix_[size_t(b)].data();
        for (int i = 0; i < frames; ++i) {
            s.key = std::max(std::abs(key[i]), s.key * hold);
            // The gain falls in proportion to the key until the threshold, then stays at depth.
            // With depth 0.25, threshold 0.1 and key 0.05 it is 1 - 0.75 * 0.5 = 0.625.
            const float want = 1 - (1 - depth) * std::min(1.0f, s.key / threshold);
            // Falling uses the attack factor, rising the release factor.
            s.duck += (want - s.duck) * (want < s.duck ? attack : release);
            mix[i] *= s.duck;
        }
    }
    for (int b = 0; b < MaxBuses; ++b) {
        const BusState& s = buses_[size_t(b)];
        // The reported level is the gain at the block's end, before the mute and pause fades.
        control_[size_t(b)].level.store(s.gain * s.duck, std::memory_order_relaxed);
        for (int i = 0; i < frames; ++i)
            out[i] += busMix_[size_t(b)][size_t(i)];
    }
    const float step = 1.0f / (RampSeconds * rate);
    const float pauseStep = 1.0f / (PauseSeconds * rate);
    const float target = muted ? 0.0f : 1.0f;
    uint64_t limited = 0;
    for (int i = 0; i < frames; ++i) {
        // Both fades advance per sample and multiply, so muting during a pause fade makes no jump.
        level_ = Towards(level_, target, step);
        pauseLevel_ = Towards(pauseLevel_, paused ? 0.0f : 1.0f, pauseStep);
        const float x = out[i] * level_ * pauseLevel_;
        // Counted before limiting, since afterwards the excess can no longer be told; the shared
        // total is updated once per block.
        limited += std::abs(x) > LimiterKnee;
        out[i] = Limit(x);
    }
    activeVoices_.store(active, std::memory_order_relaxed);
    rendered_.fetch_add(uint64_t(frames), std::memory_order_relaxed);
    limited_.fetch_add(limited, std::memory_order_relaxed);
}

} // namespace engine
