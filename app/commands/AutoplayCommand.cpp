// `cashier autoplay`: plays levels headless and reports each one.
#include "app/Command.h"
#include "app/autoplay/Autoplay.h"
#include "cashier/content/GameContent.h"
#include "engine/audio/Audio.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/WriteFailures.h"

#include <fmt/format.h>
#include <iostream>

namespace {

// The cues heard in a recording, one line each: when, what, how loud, at what rate.
bool WriteCues(const std::string& path, const engine::Audio& audio) {
    // The columns follow the header's order, with times to four decimals and the other two to
    // three: a cue "tap" at 1.5 s with gain 0.8 and rate 1 becomes "1.5000,tap,0.800,1.000".
    std::string text = "seconds,cue,gain,rate\n";
    for (const auto& c : audio.RecordedCues())
        text += fmt::format("{:.4f},{},{:.3f},{:.3f}\n", c.at, c.name, c.gain, c.rate);
    try {
        // A failed write arrives here as an exception; it is logged and turned into false, which
        // the caller turns into exit code 1.
        engine::WriteFileAtomically(path,
                                    {reinterpret_cast<const uint8_t*>(text.data()), text.size()});
        return true;
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("autoplay: cannot write the cues: ") + e.what());
        return false;
    }
}

// Returns the process's exit code: 0 when the play finished, no write failed and each requested
// file was written, otherwise 1. An empty path means that file was not asked for.
int RunAutoplay(const app::CommonOptions& common, const app::AutoplayOptions& options,
                const std::string& audioOut, const std::string& cuesOut, bool fullSimulation) {
    // Both paths are tried before the data directory is claimed and the engine built, so an output
    // that cannot be replaced costs no played levels.
    for (const std::string& out : {audioOut, cuesOut}) {
        try { // refused before the play, not after
            if (!out.empty()) engine::CheckReplaceable(out);
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("autoplay: ") + e.what());
            return 1;
        }
    }
    if (!app::ClaimDataDirectory()) return 1;
    engine::Engine engine;
    // Without the flag the physics module keeps its own setting; this line just switches holding
    // off, and does so before the first level.
    if (fullSimulation) engine.GetModule<engine::PhysicsWorld>().SetHoldAtRest(false);
    // What a player would have heard, frame by frame, instead of a sound card.
    if (!audioOut.empty()) engine.GetModule<engine::Audio>().StartRecording();
    // Seeding comes after the engine is built and before Run, so what the levels draw from the
    // global generator starts from --seed.
    engine::Random::Global().Seed(common.seed);
    // Changes the shared content in place, so it has to happen before Run loads anything that
    // reads the build type.
    if (options.release) scenes::Content().buildType = LevelManager::BuildTypes::RELEASE;
    // The report goes to standard output; the game's own log stays on standard error.
    app::Autoplay autoplay(options);
    auto outcome = autoplay.Run(engine, [&](const app::LevelReport& report) {
        // std::endl flushes after each level, so a program reading the output through a pipe gets
        // every report as its level ends.
        std::cout << app::Autoplay::Format(report, options.json) << std::endl;
    });
    // The engine object outlives Quit, so its audio module can still be read below. Quitting first
    // also means that write failures recorded while it shuts down are in the count taken later.
    engine.Quit();
    if (!audioOut.empty()) {
        engine::Audio& audio = engine.GetModule<engine::Audio>();
        // If the WAV cannot be written the run ends here, and no cue list is written for a
        // recording that was not saved.
        if (!engine::WriteWav(audioOut, audio.Recorded())) return 1;
        // How often the mix ran into the limiter: it should be rare.
        const auto& mixer = audio.GetMixer();
        std::cerr << "autoplay: wrote " << audioOut << " (" << audio.Recorded().Seconds()
                  << " s); the limiter bent " << mixer.LimitedSamples() << " of "
                  << mixer.RenderedSamples() << " samples\n";
        // The cues come from the same recording as the WAV, which is why they are handled inside
        // this branch and the option below requires --audio-out.
        if (!cuesOut.empty() && !WriteCues(cuesOut, audio)) return 1;
    }
    // Play went on without the files it could not write; the run still failed.
    if (const int failures = engine::WriteFailures::Count(); failures > 0) {
        std::cerr << "autoplay: " << failures << " file writes failed:\n";
        for (const auto& line : engine::WriteFailures::Lines())
            std::cerr << "  " << engine::Log::Printable(line) << '\n';
        // This overrides the outcome: even a run that finished all its levels exits with 1 when a
        // save or other file was lost.
        return 1;
    }
    return outcome == app::Autoplay::Outcome::Finished ? 0 : 1;
}

CASHIER_COMMAND([](app::CommandLine& root, app::CommonOptions& common, int& exitCode) {
    // The parser fills these values after this function has returned, so they live in shared
    // pointers that the run callback keeps alive.
    auto options = std::make_shared<app::AutoplayOptions>();
    auto audioOut = std::make_shared<std::string>();
    auto cuesOut = std::make_shared<std::string>();
    auto fullSimulation = std::make_shared<bool>(false);
    app::CommandLine sub =
        root.Subcommand("autoplay", "Play levels headless, as a player would, and report each");
    sub.Option("--levels", options->levels, "Number of levels to play").Between(1, 1000000);
    sub.Flag("--json", options->json, "One JSON object per level");
    sub.Option("--hold", options->hold,
               "Fraction of each second a finger is held while paying (0: never touch)")
        .Between(0.0f, 1.0f);
    sub.Flag("--release", options->release,
             "Run as a release build (the content says DEVELOPMENT)");
    // The returned setting is kept so that --cues-out can name it as the option it depends on.
    const app::OptionSetting audio =
        sub.Option("--audio-out", *audioOut,
                   "Write what the player would have heard to this WAV file (48 kHz mono)");
    sub.Option("--cues-out", *cuesOut,
               "With --audio-out: write when each sound starts in it to this CSV file")
        .Needs(audio);
    sub.Flag("--full-simulation", *fullSimulation,
             "Simulate every piece to the end, none held at rest (the reference for the pile)");
    // The pointers are captured by value and read when the command runs, after parsing. common and
    // exitCode are captured by reference and must outlive the parse.
    sub.OnRun([&common, &exitCode, options, audioOut, cuesOut, fullSimulation] {
        exitCode = RunAutoplay(common, *options, *audioOut, *cuesOut, *fullSimulation);
    });
});

} // namespace
