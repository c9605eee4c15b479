#include "cashier/gameplay/SoundManager.h"

#include "cashier/gameplay/SoundCues.h"
#include "engine/core/Engine.h"
#include "template/save_load/GlobalVariables.h"

#include <array>

engine::Handle<SoundManager> SoundManager::instance;

namespace {
engine::Audio& Sound() {
    return engine::Engine::Current().GetModule<engine::Audio>();
}
} // namespace

bool SoundManager::SoundsOn() {
    const auto& data = GlobalVariables::GameData;
    return !(data && data->Settings) || data->Settings->Sounds;
}

void SoundManager::OnCreate() {
    instance = this;
    // Made once a run, and only where something will hear them (a device, a
    // recording): headless runs and tests skip the work.
    if (Sound().Listening()) sound_cues::Make(Sound());
    Sound().SetMuted(!SoundsOn());
}

void SoundManager::Update() {
    Sound().SetMuted(!SoundsOn());
}

void SoundManager::Play(const char* cue, float gain, float rate) {
    // The flag is read again here: a cue asked for in the frame the switch went off stays quiet.
    if (!SoundsOn()) return;
    engine::Audio& audio = Sound();
    if (!audio.Listening()) return;
    sound_cues::Make(audio); // a recording started after the scene did
    audio.SetMuted(false);
    audio.Play(audio.FindClip(cue), gain, rate);
}

void SoundManager::PlayMoneyBurst(MoneyType type) {
    // Successive bursts differ a little in pitch, as real coins and notes do.
    static constexpr std::array<float, 5> kRates = {1.0f, 1.06f, 0.95f, 1.03f, 0.97f};
    const float rate = kRates[size_t(bursts_++) % kRates.size()];
    if (IsCoin(type))
        Play(sound_cues::Clink, 0.8f, rate);
    else
        Play(sound_cues::Rustle, 0.9f, rate);
}

void SoundManager::PlayProductChosen() {
    Play(sound_cues::Tap, 0.9f);
}

void SoundManager::PlayPurchase() {
    Play(sound_cues::Chime, 0.8f);
}

void SoundManager::PlayConfetti() {
    Play(sound_cues::Jingle, 0.9f);
}
