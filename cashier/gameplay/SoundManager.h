#pragma once
// Plays the game's sound cues, obeying the settings record's `Sounds` flag:
// while it is off nothing plays and what was playing stops, from the frame
// the flag changes. One per game scene; static `instance` set when created.
#include "cashier/gameplay/MoneyType.h"
#include "engine/core/Component.h"

#include <string>
#include <vector>

class SoundManager : public engine::Component {
public:
    static engine::Handle<SoundManager> instance;

    // A cue that was played: what, when (game seconds), how loud, at what rate,
    // and how far into the frame's sound it starts. Kept for tests and tools.
    struct Played {
        std::string cue;
        double time = 0;
        float gain = 0, rate = 1, delay = 0;
    };
    static constexpr size_t KeptPlayed = 20000;
    // Notes flutter at most once this often: a burst after burst is not a hiss.
    float flutterGapSeconds = 1.2f;

    // Notes flutter as they leave the hand; the spawner calls it once a burst,
    // when its first piece is placed. Coins are heard when they land instead.
    void PlayMoneyBurst(MoneyType type);
    // A piece lands: `loudness` in [0, 1], the rate varies the pitch, the delay the moment;
    // a coin on other money rings brighter than one on the counter.
    void PlayLanding(MoneyType type, int variant, float loudness, float rate, float delay,
                     bool onMoney = false);
    void PlayProductChosen();
    void PlayPurchase();
    void PlayPaid();
    // The money starts to slide off the counter `delay` seconds from now.
    void PlaySweep(float delay);
    void PlayHandOver();
    void PlayConfetti();

    const std::vector<Played>& PlayedCues() const { return played_; }

    static bool SoundsOn();

protected:
    void OnCreate() override;
    void Update() override;

private:
    void Play(const char* cue, float gain, float rate = 1, float delay = 0);

    std::vector<Played> played_;
    double lastFlutter_ = -1e9;
};
