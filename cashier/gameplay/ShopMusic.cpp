#include "cashier/gameplay/ShopMusic.h"

#include "cashier/gameplay/EnvirnomentManager.h"
#include "cashier/gameplay/SoundManager.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace {
engine::Audio& Sound() {
    return engine::Engine::Current().GetModule<engine::Audio>();
}
} // namespace

music_loops::Shop ShopMusic::ShopOf(EnvirnomentType environment) {
    switch (environment) {
    case EnvirnomentType::Env2:
        return music_loops::Shop::Market;
    case EnvirnomentType::Env3:
        return music_loops::Shop::Boutique;
    case EnvirnomentType::Env1:
        break;
    }
    return music_loops::Shop::Corner;
}

void ShopMusic::OnEnable() {
    engine::Mixer& mixer = Sound().GetMixer();
    mixer.SetBusGain(engine::Audio::MusicBus, gain, fadeSeconds);
    mixer.SetDucking(engine::Audio::MusicBus, {.by = engine::Audio::CueBus,
                                               .depthDb = duckDb,
                                               .threshold = 0.08f,
                                               .attack = 0.03f,
                                               .release = 0.6f});
    playing_ = -1;
}

void ShopMusic::Update() {
    engine::Audio& audio = Sound();
    // Nothing hears it, or the player switched sound off: the mixer is muted, and
    // the loop is made only once it could be heard.
    if (!audio.Listening() || !SoundManager::SoundsOn() || noRoom_) return;
    const EnvirnomentManager* environments = EnvirnomentManager::instance.Get();
    if (environments && !environments->CurrentEnv().env.Get()) return; // no shop shown yet
    const EnvirnomentType shown =
        environments ? environments->CurrentEnv().envType : EnvirnomentType::Env1;
    const music_loops::Shop shop = ShopOf(shown);
    int loop = audio.FindClip(music_loops::Name(shop));
    if (loop < 0) {
        // Made a few milliseconds a frame: the scene's first frames stay smooth and
        // the loop fades in once it is whole, a fraction of a second later.
        if (!maker_ || maker_->shop() != shop) maker_ = std::make_unique<music_loops::Maker>(shop);
        if (!maker_->Step(makeWorkAFrame)) return;
        loop = audio.AddClip(music_loops::Name(shop), maker_->Take());
        maker_.reset();
        if (loop < 0) {
            // Not made again every few frames: the game plays on without music.
            engine::Log::Warning("music: the audio bank is full; the shops play without music");
            noRoom_ = true;
            return;
        }
    }
    if (loop == playing_) return;
    playing_ = loop;
    audio.GetMixer().SetLoop(engine::Audio::MusicBus, loop, fadeSeconds);
}

void ShopMusic::OnDisable() {
    // Fades out, unless the next scene asks for the same loop first.
    Sound().GetMixer().SetLoop(engine::Audio::MusicBus, -1, fadeSeconds);
    playing_ = -1;
}

void ShopMusic::OnApplicationPause(bool paused) {
    // The mixer fades the whole output over its pause; the music comes back slower.
    engine::Mixer& mixer = Sound().GetMixer();
    if (paused)
        mixer.SetBusGain(engine::Audio::MusicBus, 0, engine::Mixer::PauseSeconds);
    else
        mixer.SetBusGain(engine::Audio::MusicBus, gain, resumeSeconds);
}
