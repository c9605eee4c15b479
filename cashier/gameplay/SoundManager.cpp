#include "cashier/gameplay/SoundManager.h"

#include "cashier/gameplay/SoundCues.h"
#include "engine/core/Engine.h"
#include "template/save_load/GlobalVariables.h"

#include <algorithm>

engine::Handle<SoundManager> SoundManager::instance;

namespace {
engine::Audio& Sound() {
    return engine::Engine::Current().GetModule<engine::Audio>();
}

// The mix, cue by cue: coins and paper meet at one loudness, the till's bell
// and the jingle stand above them, the tap stays under the chime it often follows.
// The cues together, over the music: a phone's loudness (see tools/measure-sound.sh).
constexpr float kCueBusGain = 1.8f;
constexpr float kCoinGain = 0.75f;
// Paper is soft and its slaps are few: it needs more gain to be heard over the music.
constexpr float kPaperGain = 2.2f;
constexpr float kFlutterGain = 0.3f;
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
    Sound().GetMixer().SetBusGain(engine::Audio::CueBus, kCueBusGain);
    Sound().SetMuted(!SoundsOn());
}

void SoundManager::Update() {
    Sound().SetMuted(!SoundsOn());
}

void SoundManager::Play(const char* cue, float gain, float rate, float delay) {
    // The flag is read again here: a cue asked for in the frame the switch went off stays quiet.
    if (!SoundsOn()) return;
    engine::Audio& audio = Sound();
    if (!audio.Listening()) return;
    sound_cues::Make(audio); // a recording started after the scene did
    audio.SetMuted(false);
    audio.Play(audio.FindClip(cue), gain, rate, delay);
    if (played_.size() >= KeptPlayed) played_.erase(played_.begin(), played_.begin() + 1000);
    played_.push_back({cue, engine::Engine::Current().Clock().time, gain, rate, delay});
}

void SoundManager::PlayMoneyBurst(MoneyType type) {
    if (IsCoin(type)) return;
    const double now = engine::Engine::Current().Clock().time;
    if (now - lastFlutter_ < flutterGapSeconds) return;
    lastFlutter_ = now;
    Play(sound_cues::Flutter, kFlutterGain);
}

void SoundManager::PlayLanding(MoneyType type, int variant, float loudness, float rate, float delay,
                               bool onMoney) {
    const float level = std::clamp(loudness, 0.0f, 1.0f);
    if (level <= 0) return;
    auto pick = [variant](const auto& set) {
        return set[size_t(std::max(0, variant)) % set.size()];
    };
    switch (type) {
    case MoneyType::smallCoin:
        return Play(pick(sound_cues::Coin(0, onMoney)), kCoinGain * level, rate, delay);
    case MoneyType::mediumCoin:
        return Play(pick(sound_cues::Coin(1, onMoney)), kCoinGain * level, rate, delay);
    case MoneyType::bigCoin:
        return Play(pick(sound_cues::Coin(2, onMoney)), kCoinGain * level, rate, delay);
    case MoneyType::dollar:
        return Play(pick(sound_cues::Paper), kPaperGain * level, rate, delay);
    }
}

void SoundManager::PlayProductChosen() {
    Play(sound_cues::Tap, 0.7f);
}

void SoundManager::PlayPurchase() {
    Play(sound_cues::Chime, 0.8f);
}

void SoundManager::PlayPaid() {
    Play(sound_cues::Bell, 0.9f);
}

void SoundManager::PlaySweep(float delay) {
    Play(sound_cues::Whoosh, 0.5f, 1, delay);
}

void SoundManager::PlayHandOver() {
    Play(sound_cues::HandOver, 0.8f);
}

void SoundManager::PlayConfetti() {
    Play(sound_cues::Jingle, 0.8f);
}
