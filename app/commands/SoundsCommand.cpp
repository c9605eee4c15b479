// `cashier sounds --out DIR`: writes each of the game's sound cues, as the game
// makes them at start-up, to DIR/NAME.wav, and each shop's music loop (one turn
// of it) to DIR/music-SHOP.wav, to listen to or measure.
// `cashier sounds --measure F.wav...`: one line of figures a file: its length, sample
// peak, where its energy lies, how much of it is not quiet, its strongest partials.
#include "app/Command.h"
#include "cashier/gameplay/MusicLoops.h"
#include "cashier/gameplay/SoundCues.h"
#include "engine/audio/Audio.h"
#include "engine/audio/SoundAnalysis.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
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
        std::cerr << engine::Log::Printable("error: cannot make " + out + ": " + error.message())
                  << "\n";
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
        const auto path =
            std::filesystem::path(out) / (std::string(music_loops::Name(which)) + ".wav");
        if (!Write(path, music_loops::Make(which))) return 1;
    }
    return 0;
}

double Decibels(double x) {
    return 20 * std::log10(std::max(x, 1e-10));
}

int Measure(const std::vector<std::string>& files) {
    namespace sa = engine::sound_analysis;
    std::cout << "file  seconds  peak_dBFS  centroid_Hz  below_2k  above_8k  loud_10ms  "
                 "ring_s  partials_Hz(ratio to the lowest)\n";
    for (const std::string& file : files) {
        const auto clip = engine::DecodeWav(engine::ReadWholeFile(file));
        if (!clip) {
            std::cerr << "error: " << engine::Log::Excerpt(file, 200)
                      << " is not a WAV file this can read\n";
            return 1;
        }
        float peak = 0;
        for (float x : clip->samples)
            peak = std::max(peak, std::abs(x));
        const auto spectrum = sa::PowerSpectrum(*clip, 0, clip->samples.size());
        const sa::Balance balance = sa::BalanceOf(spectrum, clip->sampleRate);
        auto peaks = sa::Peaks(spectrum, clip->sampleRate, 6);
        std::sort(peaks.begin(), peaks.end(),
                  [](const sa::Partial& a, const sa::Partial& b) { return a.hz < b.hz; });
        std::string partials;
        for (const sa::Partial& p : peaks)
            partials += fmt::format(" {:.0f}({:.2f})", p.hz, p.hz / peaks.front().hz);
        std::cout << fmt::format(
            "{}  {:.2f}  {:.1f}  {:.0f}  {:.2f}  {:.3f}  {:.2f}  {:.2f} {}\n",
            engine::Log::Excerpt(std::filesystem::path(file).filename().string(), 80),
            clip->Seconds(), Decibels(peak), balance.centroidHz, balance.below2k, balance.above8k,
            sa::LoudShare(*clip), sa::RingSeconds(*clip), partials);
    }
    return 0;
}

CASHIER_COMMAND([](app::CommandLine& root, app::CommonOptions&, int& exitCode) {
    auto out = std::make_shared<std::string>();
    auto measure = std::make_shared<std::vector<std::string>>();
    app::CommandLine sub = root.Subcommand(
        "sounds", "Write the game's sound cues and music loops as WAV files, or measure WAV files");
    const app::OptionSetting write =
        sub.Option("--out", *out, "Folder for NAME.wav, one file a cue or loop");
    sub.Option("--measure", *measure, "WAV files to measure, one line of figures each")
        .Excludes(write);
    sub.OnRun([&exitCode, out, measure] {
        if (!measure->empty())
            exitCode = Measure(*measure);
        else if (!out->empty())
            exitCode = WriteSounds(*out);
        else {
            std::cerr << "error: sounds needs --out DIR or --measure FILE...\n";
            exitCode = 2;
        }
    });
});

} // namespace
