#include "engine/backend/window/SdlAudioDevice.h"

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"

namespace engine {

SdlAudioDevice::SdlAudioDevice(Audio& audio) : audio_(audio) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("no sound: ") + SDL_GetError());
        return;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = audio.GetMixer().SampleRate();
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 1;
    // About 21 ms a callback at 48 kHz: short enough that a clink follows its drop.
    wanted.samples = 1024;
    wanted.callback = &SdlAudioDevice::Callback;
    wanted.userdata = this;
    // SDL converts the mixer's mono float stream to whatever the device wants.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (!device_) {
        Log::Warning(std::string("no sound: ") + SDL_GetError());
        return;
    }
    audio_.DeviceOpened();
    SDL_PauseAudioDevice(device_, 0);
}

SdlAudioDevice::~SdlAudioDevice() {
    if (!device_) return;
    SDL_CloseAudioDevice(device_);
    audio_.DeviceClosed();
}

void SdlAudioDevice::SetPaused(bool paused) {
    // Stopping the device at once would cut the sound mid-wave: it fades out first.
    audio_.GetMixer().SetPaused(paused);
    if (device_ && !paused) SDL_PauseAudioDevice(device_, 0);
}

void SdlAudioDevice::Settle() {
    const Mixer& mixer = audio_.GetMixer();
    if (device_ && mixer.Paused() && mixer.Silent()) SDL_PauseAudioDevice(device_, 1);
}

void SdlAudioDevice::Callback(void* self, Uint8* stream, int bytes) {
    auto* device = static_cast<SdlAudioDevice*>(self);
    device->audio_.GetMixer().Render(reinterpret_cast<float*>(stream), bytes / int(sizeof(float)));
}

} // namespace engine
