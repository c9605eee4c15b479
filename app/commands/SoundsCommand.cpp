// `cashier sounds --out DIR`: writes each of the game's sound cues, as the game
// makes them at start-up, to DIR/NAME.wav, to listen to or measure.
#include "app/Command.h"
#include "cashier/gameplay/SoundCues.h"
#include "engine/audio/Audio.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Log.h"

#include <filesystem>
#include <iostream>
#include <system_error>

namespace {

int WriteSounds(const std::string& out) {
    std::error_code error;
    std::filesystem::create_directories(out, error);
    if (error) {
        std::cerr << engine::Log::Printable("error: cannot make " + out + ": " + error.message())
                  << "\n";
        return 1;
    }
    for (const char* name : sound_cues::Names()) {
        // One voice, alone, rendered as the mixer would play it, for the clip's whole length.
        engine::Audio solo;
        sound_cues::Make(solo);
        const int id = solo.FindClip(name);
        solo.GetMixer().Play(id);
        engine::AudioClip clip{engine::Audio::SampleRate, {}};
        clip.samples.resize(solo.Clip(id)->samples.size());
        solo.GetMixer().Render(clip.samples.data(), int(clip.samples.size()));
        const auto path = std::filesystem::path(out) / (std::string(name) + ".wav");
        if (!engine::WriteWav(path, clip)) return 1;
        std::cout << path.string() << "  " << clip.Seconds() << " s\n";
    }
    return 0;
}

CASHIER_COMMAND([](app::CommandLine& root, app::CommonOptions&, int& exitCode) {
    auto out = std::make_shared<std::string>();
    app::CommandLine sub = root.Subcommand("sounds", "Write the game's sound cues as WAV files");
    sub.Option("--out", *out, "Folder for NAME.wav, one file a cue").Required();
    sub.OnRun([&exitCode, out] { exitCode = WriteSounds(*out); });
});

} // namespace
