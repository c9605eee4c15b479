// The game's sound cues in the shipped game scene, as a recording of what a
// player would hear: they follow the bursts, the product tap, the purchase
// and the confetti, and the settings record's `Sounds` switch silences them
// from the frame it goes off.
#include "cashier/gameplay/GameSceneFixture.h"

#include "cashier/economy/UpgradeItem.h"
#include "cashier/gameplay/GameController.h"
#include "engine/audio/Audio.h"

#include <cmath>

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
};

TEST_F(SoundTest, CuesFollowTheTapTheBurstsAndTheConfetti) {
    Launch();
    Sound().StartRecording();
    ASSERT_TRUE(StepUntil(scenes::ProductRowSelectable, 3));
    EXPECT_EQ(Rms(0, Now()), 0.0f) << "the menu is quiet until something happens";
    const size_t tap = Now();
    ASSERT_TRUE(ChooseProduct(0));
    EXPECT_TRUE(StartsAt(tap)) << "a tap on choosing";

    const auto bursts = Hold(30);
    ASSERT_TRUE(scenes::LevelWon());
    ASSERT_GT(bursts.size(), 10u);
    int heard = 0;
    for (size_t at : bursts)
        heard += StartsAt(at);
    EXPECT_EQ(heard, int(bursts.size())) << "one clink a burst, in its frame";

    // The confetti falls a few seconds after the win, with the jingle.
    auto* confetti = GameController::instance->confetti.Get();
    ASSERT_TRUE(confetti);
    size_t shown = 0;
    ASSERT_TRUE(StepUntil(
        [&] {
            if (confetti->ActiveSelf()) return true;
            shown = Now(); // where the next frame's sound begins
            return false;
        },
        10));
    EXPECT_TRUE(StartsAt(shown)) << "a jingle with the confetti";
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
    const auto loud = Hold(2);
    ASSERT_FALSE(loud.empty());
    EXPECT_TRUE(StartsAt(loud.front()));

    // Off in the middle of a clink: silent by the end of that frame (a 5 ms fade).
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
