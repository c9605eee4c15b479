// The game's sound cues in the shipped game scene, as a recording of what a
// player would hear: they follow the landings of the money, the product tap,
// the purchase, and the settings record's `Sounds` switch silences them
// from the frame it goes off.
#include "cashier/gameplay/GameSceneFixture.h"

#include "cashier/economy/UpgradeItem.h"
#include "cashier/gameplay/GameController.h"
#include "cashier/gameplay/ShopMusic.h"
#include "cashier/gameplay/SoundManager.h"
#include "engine/audio/Audio.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace {

struct SoundTest : GameSceneFixture {
    engine::Audio& Sound() { return engine->GetModule<engine::Audio>(); }
    size_t Now() { return Sound().Recorded().samples.size(); }
    float Rms(size_t from, size_t to) {
        const auto& s = Sound().Recorded().samples;
        double sum = 0;
        to = std::min(to, s.size());
        for (size_t i = from; i < to; ++i)
            sum += double(s[i]) * s[i];
        return to > from ? float(std::sqrt(sum / double(to - from))) : 0.0f;
    }
    // Louder in the 10 ms after `at` than in the 10 ms before: something started there.
    bool StartsAt(size_t at) {
        const size_t window = 480;
        return Rms(at, at + window) > 0.02f && Rms(at, at + window) > 3 * Rms(at - window, at);
    }
    int Bursts() { return haptics->Count(engine::HapticType::LightImpact); }
    // Holds a finger on the counter for `seconds`; returns where each burst's tap fell.
    std::vector<size_t> Hold(float seconds) {
        std::vector<size_t> bursts;
        In().FeedFingerDown(0, HoldPoint);
        for (int i = 0; i < int(seconds * 60) && !scenes::LevelWon(); ++i) {
            const int before = Bursts();
            const size_t at = Now();
            engine->Step(Frame);
            if (Bursts() > before) bursts.push_back(at);
        }
        In().FeedFingerUp(0, HoldPoint);
        engine->Step(Frame);
        return bursts;
    }
    void SetSounds(bool on) { GlobalVariables::GameData->Settings->Sounds = on; }
    // For listening to the cues alone: the shop's music stops at once.
    void QuietMusic() {
        if (auto* music = engine::FindObjectOfType<ShopMusic>()) music->SetEnabled(false);
        Sound().GetMixer().SetBusGain(engine::Audio::MusicBus, 0);
    }
    float MusicLevel() { return Sound().GetMixer().BusLevel(engine::Audio::MusicBus); }
};

// The cues asked for while paying, as the sound manager played them.
std::vector<SoundManager::Played> CoinCues(double from) {
    std::vector<SoundManager::Played> cues;
    for (const auto& p : SoundManager::instance->PlayedCues())
        if (p.time >= from && p.cue.rfind("coin-", 0) == 0) cues.push_back(p);
    return cues;
}

TEST_F(SoundTest, CoinsAreHeardWhenTheyLandNotWhenTheyAreDropped) {
    Launch();
    QuietMusic();
    Sound().StartRecording();
    ASSERT_TRUE(StepUntil(scenes::ProductRowSelectable, 3));
    EXPECT_EQ(Rms(0, Now()), 0.0f) << "the menu is quiet until something happens";
    const size_t tap = Now();
    ASSERT_TRUE(ChooseProduct(0));
    EXPECT_TRUE(StartsAt(tap)) << "a tap on choosing";

    const double start = engine->Clock().time;
    std::vector<double> drops; // game time of each burst
    In().FeedFingerDown(0, HoldPoint);
    for (int i = 0; i < 6 * 60; ++i) {
        const int before = Bursts();
        engine->Step(Frame);
        if (Bursts() > before) drops.push_back(engine->Clock().time);
    }
    In().FeedFingerUp(0, HoldPoint);
    const double released = engine->Clock().time;
    for (int i = 0; i < 60; ++i)
        engine->Step(Frame); // what is in the air still lands
    const auto cues = CoinCues(start);
    ASSERT_GT(drops.size(), 20u);
    ASSERT_GT(cues.size(), drops.size() / 2) << "most pieces are heard";

    // Landings, not drops: the first is heard after the first piece has fallen,
    // and pieces in the air when the finger lifts are still heard landing.
    EXPECT_GT(cues.front().time - drops.front(), 0.15);
    EXPECT_TRUE(std::any_of(cues.begin(), cues.end(),
                            [&](const auto& c) { return c.time > released + 0.1; }));

    // Not a machine: the starts spread around the burst period, the rates and
    // the loudness differ, and no frame sounds more than a few landings.
    std::vector<double> starts;
    std::map<double, int> perFrame;
    float quietest = 1, loudest = 0, lowest = 2, highest = 0;
    for (const auto& c : cues) {
        starts.push_back(c.time + c.delay);
        ++perFrame[c.time];
        quietest = std::min(quietest, c.gain);
        loudest = std::max(loudest, c.gain);
        lowest = std::min(lowest, c.rate);
        highest = std::max(highest, c.rate);
    }
    std::sort(starts.begin(), starts.end());
    double sum = 0, squares = 0;
    for (size_t i = 1; i < starts.size(); ++i) {
        const double gap = starts[i] - starts[i - 1];
        sum += gap;
        squares += gap * gap;
    }
    const double n = double(starts.size() - 1), mean = sum / n;
    const double spread = std::sqrt(std::max(0.0, squares / n - mean * mean));
    EXPECT_GT(spread / mean, 0.4) << "intervals " << mean << " +- " << spread;
    EXPECT_GT(loudest, 2 * quietest);
    EXPECT_GT(highest - lowest, 0.08f);
    for (const auto& [time, count] : perFrame)
        EXPECT_LE(count, 4) << "at " << time;
}

TEST_F(SoundTest, SoundsOffIsSilentAndTheSwitchActsAtOnce) {
    Launch();
    Sound().StartRecording();
    SetSounds(false);
    ASSERT_TRUE(ChooseProduct(0));
    const auto quiet = Hold(2);
    ASSERT_FALSE(quiet.empty()) << "the bursts still fall, and still tap";
    EXPECT_EQ(Rms(0, Now()), 0.0f);

    SetSounds(true);
    const size_t on = Now();
    const auto loud = Hold(2);
    ASSERT_FALSE(loud.empty());
    EXPECT_GT(Rms(on, Now()), 0.01f) << "the landings are heard again";

    // Off in the middle of the landings: silent by the end of that frame (a 5 ms fade).
    const size_t off = Now();
    In().FeedFingerDown(0, HoldPoint);
    SetSounds(false);
    for (int i = 0; i < 60; ++i)
        engine->Step(Frame);
    EXPECT_EQ(Rms(off + 800, Now()), 0.0f);
}

TEST_F(SoundTest, BuyingAnUpgradeChimes) {
    GlobalVariables::GameData.reset();
    Launch();
    GlobalVariables::GameData->points = 1000;
    Sound().StartRecording();
    ASSERT_TRUE(StepUntil(scenes::ProductRowSelectable, 3));
    auto* item = scenes::UpgradeButton(UpgradeItem::ItemType::Speed);
    ASSERT_TRUE(item);
    auto at = scenes::ButtonScreenPoint(*item);
    ASSERT_TRUE(at);
    const size_t before = Now();
    Tap(*at);
    ASSERT_EQ(item->currentIndex, 1);
    EXPECT_GT(Rms(before, Now() + 1), 0.02f);
}

} // namespace

namespace {

TEST_F(SoundTest, TheShopsMusicFadesInDipsUnderTheCuesAndFollowsThePause) {
    Launch();
    Sound().StartRecording();
    engine::Mixer& mixer = Sound().GetMixer();
    const ShopMusic* music = engine::FindObjectOfType<ShopMusic>();
    ASSERT_TRUE(music);
    ASSERT_TRUE(StepUntil([&] { return mixer.Loop(engine::Audio::MusicBus) >= 0; }, 1))
        << "made within a second of frames, a few milliseconds each";
    EXPECT_EQ(mixer.Loop(engine::Audio::MusicBus), Sound().FindClip("music-corner"))
        << "level 1 is played in the corner shop";
    const size_t start = Now();
    for (int i = 0; i < 150; ++i)
        engine->Step(Frame);
    EXPECT_LT(Rms(start, start + 4800), 0.5f * Rms(Now() - 24000, Now())) << "it fades in";
    EXPECT_GT(Rms(Now() - 24000, Now()), 0.02f) << "heard on the menu";
    EXPECT_NEAR(MusicLevel(), music->gain, 0.01f);

    // Paying: the landings duck it a few dB, and it comes back once they stop.
    ASSERT_TRUE(ChooseProduct(0));
    float lowest = 1;
    In().FeedFingerDown(0, HoldPoint);
    for (int i = 0; i < 120; ++i) {
        engine->Step(Frame);
        lowest = std::min(lowest, MusicLevel());
    }
    EXPECT_LT(lowest, music->gain * 0.75f) << "ducked under the cues";
    EXPECT_GT(lowest, music->gain * 0.5f) << "a few dB, not silenced";
    ASSERT_TRUE(StepUntil(scenes::LevelWon, 30));
    In().FeedFingerUp(0, HoldPoint);
    EXPECT_TRUE(StepUntil([&] { return MusicLevel() > music->gain - 0.02f; }, 8))
        << "back once the landings, the bell and the jingle are over";

    // The application's pause fades it out; its end brings it back, fading in.
    engine->SetApplicationPaused(true);
    for (int i = 0; i < 30; ++i)
        engine->Step(Frame);
    EXPECT_LT(MusicLevel(), 0.01f);
    engine->SetApplicationPaused(false);
    engine->Step(Frame);
    EXPECT_LT(MusicLevel(), 0.5f * music->gain);
    for (int i = 0; i < 90; ++i)
        engine->Step(Frame);
    EXPECT_NEAR(MusicLevel(), music->gain, 0.02f);

    // Sound off: the music is silent too, and comes back with the switch.
    SetSounds(false);
    for (int i = 0; i < 10; ++i)
        engine->Step(Frame);
    const size_t off = Now();
    for (int i = 0; i < 30; ++i)
        engine->Step(Frame);
    EXPECT_EQ(Rms(off, Now()), 0.0f);
    SetSounds(true);
    for (int i = 0; i < 120; ++i)
        engine->Step(Frame);
    EXPECT_GT(Rms(Now() - 24000, Now()), 0.02f);
}

} // namespace
