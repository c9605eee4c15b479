#pragma once
// The platform's audio output through SDL2: opens the default device and lets
// its callback pull the engine's mix. Opening can fail (no sound card, a
// browser that waits for a first touch to allow sound): the game then runs
// silent, with one log line.
#include <SDL.h>

#include <string>

namespace engine {

class Audio;

class SdlAudioDevice {
public:
    explicit SdlAudioDevice(Audio& audio);
    ~SdlAudioDevice();
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    bool IsOpen() const { return device_ != 0; }
    // A phone in the background fades its sound out (the mixer's pause) and then stops
    // pulling it (Settle); on return it pulls again and the mixer fades back in.
    void SetPaused(bool paused);
    // While paused: stops the device once the mixer has faded to silence.
    void Settle();

private:
    static void Callback(void* self, Uint8* stream, int bytes);

    Audio& audio_;
    SDL_AudioDeviceID device_ = 0;
};

} // namespace engine
