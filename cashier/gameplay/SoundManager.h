#pragma once
// Plays the game's sound cues, obeying the settings record's `Sounds` flag:
// while it is off nothing plays and what was playing stops, from the frame
// the flag changes. One per game scene; static `instance` set when created.
#include "cashier/gameplay/MoneyType.h"
#include "engine/core/Component.h"

class SoundManager : public engine::Component {
public:
    static engine::Handle<SoundManager> instance;

    // A clink for a burst of coins, a rustle for a burst of notes; the spawner
    // calls it once a burst, when its first piece is placed.
    void PlayMoneyBurst(MoneyType type);
    void PlayProductChosen();
    void PlayPurchase();
    void PlayConfetti();

    static bool SoundsOn();

protected:
    void OnCreate() override;
    void Update() override;

private:
    void Play(const char* cue, float gain, float rate = 1);

    int bursts_ = 0; // varies the pitch of successive bursts, without drawing random numbers
};
