// `cashier sounds --out DIR`: writes each of the game's sound cues, as the game
// makes them at start-up, to DIR/NAME.wav, and each shop's music loop (one turn
// of it) to DIR/music-SHOP.wav, to listen to or measure.
#include "app/Command.h"
#include "cashier/gameplay/MusicLoops.h"
#include "cashier/gameplay/SoundCues.h"
#include "engine/audio/Audio.h"
#include "engine/audio/WavFile.h"

#include <filesystem>
#include <iostream>
#include <system_error>

namespace {

bool Write(const std::filesystem::path& path, const engine::AudioClip& clip) {
    if (!engine::WriteWav(path, clip)) return false;
    std::cout << path.string() << "  " << clip.Seconds() << " s\n";
    return true;
}

int WriteSounds(const std::string& out) {
    std::error_code error;
    std::filesystem::create_directories(out, error);
    if (error) {
        std::cerr << "error: cannot make " << out << ": " << error.message() << "\n";
        return 1;
    }
    engine::Audio bank;
    sound_cues::Make(bank);
    for (const char* name : sound_cues::Names()) {
        // One voice, alone, rendered as the mixer would play it, for the clip's whole length.
        engine::Audio solo;
        const engine::AudioClip* made = bank.Clip(bank.FindClip(name));
        const int id = solo.AddClip(name, *made);
        solo.GetMixer().Play(id);
        engine::AudioClip clip{engine::Audio::SampleRate, {}};
        clip.samples.resize(made->samples.size());
        solo.GetMixer().Render(clip.samples.data(), int(clip.samples.size()));
        if (!Write(std::filesystem::path(out) / (std::string(name) + ".wav"), clip)) return 1;
    }
    // The loops as made: played over and over they join end to start.
    for (int shop = 0; shop < music_loops::Shops; ++shop) {
        const auto which = music_loops::Shop(shop);
        const auto path = std::filesystem::path(out) / (std::string(music_loops::Name(which)) + ".wav");
        if (!Write(path, music_loops::Make(which))) return 1;
    }
    return 0;
}

CASHIER_COMMAND([](app::CommandLine& root, app::CommonOptions&, int& exitCode) {
    auto out = std::make_shared<std::string>();
    app::CommandLine sub =
        root.Subcommand("sounds", "Write the game's sound cues and music loops as WAV files");
    sub.Option("--out", *out, "Folder for NAME.wav, one file a cue or loop").Required();
    sub.OnRun([&exitCode, out] { exitCode = WriteSounds(*out); });
});

} // namespace
