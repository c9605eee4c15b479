// `cashier autoplay --audio-out F.wav`: what a player would have heard, as a
// file, with the settings record's `Sounds` switch on and off.
#include "engine/audio/WavFile.h"
#include "engine/platform/AtomicFile.h"
#include "support/TempDataDir.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

// Drives the built program through the shell and judges its recordings by loudness. One seeded
// level is recorded, the save it leaves is dumped to JSON, edited and written back, and the same
// command runs again in the same data directory. That order matters, since the second recording
// depends on the edited save. Arguments reach the shell as they are, which lets the dump be
// redirected into a file.
int RunProgram(const std::string& arguments) {
    return std::system((std::string(CASHIER_PROGRAM) + " " + arguments + " 2>/dev/null").c_str());
}

// Seconds of the file in 10 ms windows louder than a whisper.
int LoudWindows(const engine::AudioClip& clip) {
    int loud = 0;
    const size_t window = size_t(clip.sampleRate / 100);
    // At 48000 samples a second a window is 480 samples; a shorter tail is left out.
    for (size_t at = 0; at + window <= clip.samples.size(); at += window) {
        double sum = 0;
        for (size_t i = at; i < at + window; ++i)
            sum += double(clip.samples[i]) * clip.samples[i];
        // Root mean square, because in a plain mean the swings above and below zero would cancel.
        loud += std::sqrt(sum / double(window)) > 0.02;
    }
    return loud;
}

engine::AudioClip Read(const std::filesystem::path& path) {
    auto clip = engine::DecodeWav(engine::ReadWholeFile(path));
    // EXPECT and not ASSERT, which cannot be used in a function that returns a value.
    EXPECT_TRUE(clip);
    return clip.value_or(engine::AudioClip{});
}

TEST(AudioOut, AutoplayWritesWhatWasHeardAndNothingWithSoundsOff) {
    TempDataDir dir;
    const std::string where = " --data-dir " + dir.Path().string();
    const auto heard = dir.Path() / "heard.wav";
    ASSERT_EQ(RunProgram("autoplay --levels 1 --seed 3 --audio-out " + heard.string() + where), 0);
    engine::AudioClip on = Read(heard);
    EXPECT_EQ(on.sampleRate, 48000);
    EXPECT_GT(on.Seconds(), 10.0) << "the whole level, start-up to the next button";
    EXPECT_GT(LoudWindows(on), 100);

    // The player turns sound off: the setting is in the save file.
    const auto save = dir.Path() / "GameData.qrln";
    const auto json = dir.Path() / "save.json";
    ASSERT_EQ(RunProgram("save dump " + save.string() + " > " + json.string()), 0);
    nlohmann::json record = nlohmann::json::parse(std::ifstream(json));
    record["Settings"]["Sounds"] = false;
    std::ofstream(json) << record.dump();
    ASSERT_EQ(RunProgram("save write " + json.string() + " " + save.string()), 0);

    const auto silent = dir.Path() / "silent.wav";
    ASSERT_EQ(RunProgram("autoplay --levels 1 --seed 3 --audio-out " + silent.string() + where), 0);
    engine::AudioClip off = Read(silent);
    // The length is checked first because an empty clip would pass both silence checks below.
    EXPECT_GT(off.Seconds(), 10.0);
    EXPECT_EQ(LoudWindows(off), 0);
    EXPECT_TRUE(
        std::all_of(off.samples.begin(), off.samples.end(), [](float s) { return s == 0; }));

    EXPECT_NE(RunProgram("autoplay --levels 1 --audio-out /no/such/dir/x.wav" + where), 0)
        << "a file that cannot be written fails the run";
}

} // namespace

namespace {

// `cashier sounds --out DIR` writes every cue and each shop's loop; `--measure`
// reads WAV files back and says what they are like, or why it cannot.
TEST(SoundsCommand, WritesEveryCueAndLoopAndMeasuresWhatItCanRead) {
    TempDataDir dir;
    const auto out = dir.Path() / "sounds";
    ASSERT_EQ(RunProgram("sounds --out " + out.string()), 0);
    for (const char* name : {"coin-small-wood-1", "coin-big-pile-4", "paper-4", "bell",
                             "music-corner", "music-market", "music-boutique"}) {
        SCOPED_TRACE(name);
        const engine::AudioClip clip = Read(out / (std::string(name) + ".wav"));
        EXPECT_EQ(clip.sampleRate, 48000);
        EXPECT_GT(LoudWindows(clip), 2);
    }
    EXPECT_GT(Read(out / "music-corner.wav").Seconds(), 8.0) << "a whole loop";

    const auto figures = dir.Path() / "figures.txt";
    ASSERT_EQ(
        RunProgram("sounds --measure " + (out / "bell.wav").string() + " > " + figures.string()),
        0);
    std::ifstream read(figures);
    std::string header, line;
    std::getline(read, header);
    std::getline(read, line);
    EXPECT_EQ(line.rfind("bell.wav ", 0), 0u) << line;
    EXPECT_NE(header.find("centroid_Hz"), std::string::npos);

    std::ofstream(dir.Path() / "junk.wav") << "not a sound";
    EXPECT_NE(RunProgram("sounds --measure " + (dir.Path() / "junk.wav").string()), 0)
        << "a file it cannot read fails the run";
    EXPECT_NE(RunProgram("sounds"), 0) << "neither --out nor --measure";
}

// The recording has the music in it: from the first cue on, no quiet stretch
// longer than a few hundredths of a second (the cues alone leave whole seconds).
TEST(AudioOut, TheRecordingCarriesTheMusicUnderTheCues) {
    TempDataDir dir;
    const auto heard = dir.Path() / "heard.wav";
    const auto cues = dir.Path() / "cues.csv";
    ASSERT_EQ(RunProgram("autoplay --levels 1 --seed 3 --audio-out " + heard.string() +
                         " --cues-out " + cues.string() + " --data-dir " + dir.Path().string()),
              0);
    std::ifstream read(cues);
    std::string line;
    std::getline(read, line); // the header
    std::getline(read, line);
    const double first = std::stod(line.substr(0, line.find(',')));
    const engine::AudioClip clip = Read(heard);
    const size_t window = size_t(clip.sampleRate / 100);
    int quiet = 0, longest = 0;
    for (size_t at = size_t(first * clip.sampleRate); at + window <= clip.samples.size();
         at += window) {
        double sum = 0;
        for (size_t i = at; i < at + window; ++i)
            sum += double(clip.samples[i]) * clip.samples[i];
        quiet = std::sqrt(sum / double(window)) < 0.005 ? quiet + 1 : 0;
        longest = std::max(longest, quiet);
    }
    EXPECT_LT(longest, 5) << "10 ms windows in a row under -46 dBFS";
}

} // namespace
