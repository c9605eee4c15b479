/*
 * Names the mixer's clips, passes play requests on while something listens, and, with no device
 * open, records the mix by pulling each frame's unscaled time from the mixer as samples.
 */
#include "engine/audio/Audio.h"

#include "engine/core/Engine.h"

#include <algorithm>
#include <cmath>

namespace engine {

int Audio::AddClip(const std::string& name, AudioClip clip) {
    // A known name returns its id and the new clip is dropped; a clip the mixer refuses gets no
    // name.
    if (int known = FindClip(name); known >= 0) return known;
    const int id = mixer_.AddClip(std::move(clip));
    if (id >= 0) names_.emplace(name, id);
    return id;
}

int Audio::FindClip(std::string_view name) const {
    auto it = names_.find(name);
    return it == names_.end() ? -1 : it->second;
}

void Audio::Play(int clip, float gain, float rate, float delay, int bus) {
    if (!Listening() || !mixer_.Play(clip, gain, rate, delay, bus)) return;
    if (recording_ && devices_ == 0) {
        // It starts in the next stretch recorded, `delay` into it.
        std::string name;
        for (const auto& [n, id] : names_)
            if (id == clip) name = n;
        // With 48000 samples recorded and a delay of 0.25, the cue is at 1.25 s.
        const double at = double(recorded_.samples.size()) / SampleRate + std::max(0.0f, delay);
        cues_.push_back({std::move(name), at, gain, rate});
    }
}

void Audio::StartRecording() {
    recording_ = true;
    recorded_ = AudioClip{SampleRate, {}};
    cues_.clear();
    owed_ = 0;
}

void Audio::EndOfFrame() {
    // With a device open, its thread is the mixer's one reader: the recording waits.
    if (!recording_ || devices_ > 0) return;
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) return;
    owed_ += double(engine->Clock().unscaledDeltaTime) * SampleRate;
    // Whole samples only; the fraction carries over so that rounding never adds up. 0.01001 s owes
    // 480.48: 480 are rendered, 0.48 waits.
    const int frames = int(std::floor(owed_));
    if (frames <= 0) return;
    owed_ -= frames;
    const size_t at = recorded_.samples.size();
    recorded_.samples.resize(at + size_t(frames));
    mixer_.Render(recorded_.samples.data() + at, frames);
}

} // namespace engine
