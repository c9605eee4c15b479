#pragma once
// Plays the loop of the shop the level is played in, under the cues: it fades
// in when the game scene starts, crossfades when the shop changes, dips a few
// dB while cues sound (the landings, the till's bell) and fades out and back
// in with the application's pause. It is silent whenever the settings
// record's `Sounds` switch is off (the one switch of all the game's sound),
// and made only where something hears it (a device, a recording).
//
// A level's scene load keeps the music going: the next scene's ShopMusic asks
// for the same loop before the old one's fade-out is heard, and it plays on.
#include "cashier/gameplay/EnvirnomentType.h"
#include "cashier/gameplay/MusicLoops.h"
#include "engine/core/Component.h"

#include <memory>

class ShopMusic : public engine::Component {
public:
    float gain = 0.8f;          // the music bus's level under the cues
    float fadeSeconds = 1.5f;   // in and out, and the crossfade between shops
    float duckDb = 5;           // the dip while cues sound
    float resumeSeconds = 1.0f; // back in after the application's pause
    // A loop not made yet is made this much a frame (partial-samples: 2 ms or so here).
    double makeWorkAFrame = 2e6;

    // The shop of an environment: the corner shop, the market hall, the night boutique.
    static music_loops::Shop ShopOf(EnvirnomentType environment);
    // The loop playing (or fading in), or -1.
    int Playing() const { return playing_; }

protected:
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;

private:
    int playing_ = -1;
    std::unique_ptr<music_loops::Maker> maker_;
    bool noRoom_ = false; // the bank had no room for a loop
};
