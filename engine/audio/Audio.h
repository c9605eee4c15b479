#pragma once
// The engine's sound: a bank of named clips and the mixer that plays them.
// Where the mix goes is the output's business: the window back end opens an
// audio device that pulls from the mixer; a headless run may record instead,
// a frame's worth of real time per engine frame, into a clip that can be
// written as a WAV file. With neither, requests are dropped unheard.
//
//   auto& audio = engine.GetModule<engine::Audio>();
//   int clink = audio.AddClip("clink", synth.Finish(0.8f));
//   audio.Play(clink);
#include "engine/audio/Mixer.h"
#include "engine/core/EngineModule.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Audio : public EngineModule {
public:
    static constexpr int SampleRate = 48000;
    // The buses a game usually wants: its cues, and its music (looped, ducked under the cues).
    static constexpr int CueBus = 0;
    static constexpr int MusicBus = 1;

    Audio() : mixer_(SampleRate) {}

    Mixer& GetMixer() { return mixer_; }

    // Keeps a clip under a name; the first clip of a name stays. Returns its id (-1 when full).
    int AddClip(const std::string& name, AudioClip clip);
    // The id of a named clip, or -1.
    int FindClip(std::string_view name) const;
    // The clip kept under an id, or nothing.
    const AudioClip* Clip(int id) const { return mixer_.Clip(id); }
    // Plays a clip when something listens (a device or a recording) and sound is not muted.
    // `delay`: seconds into the next stretch of output (see Mixer::Play).
    void Play(int clip, float gain = 1, float rate = 1, float delay = 0, int bus = CueBus);
    void SetMuted(bool muted) { mixer_.SetMuted(muted); }
    bool Muted() const { return mixer_.Muted(); }

    // Whether anything hears the mix: an open device or a recording.
    bool Listening() const { return devices_ > 0 || recording_; }
    // An audio device pulls the mix from the mixer while it is open.
    void DeviceOpened() { ++devices_; }
    void DeviceClosed() { --devices_; }

    // Headless recording, one frame's real time at a time.
    void StartRecording();
    // What was asked to play while recording: the clip's name, and when its sound
    // starts in the recording (seconds), at what gain and rate.
    struct Cue {
        std::string name;
        double at = 0;
        float gain = 1, rate = 1;
    };
    const std::vector<Cue>& RecordedCues() const { return cues_; }
    bool Recording() const { return recording_; }
    const AudioClip& Recorded() const { return recorded_; }
    // While recording: the mix for this frame's real time.
    void EndOfFrame() override;

private:
    Mixer mixer_;
    std::map<std::string, int, std::less<>> names_;
    int devices_ = 0;
    bool recording_ = false;
    AudioClip recorded_;
    std::vector<Cue> cues_;
    double owed_ = 0; // samples of real time not yet recorded (a fraction of one)
};

} // namespace engine
