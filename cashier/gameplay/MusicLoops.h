#pragma once
// The shops' music, made by code like the cues: one short loop a shop, each
// with its own key, tempo and instruments, written as a score of notes that a
// looped synth plays. Notes ringing past the loop's end are heard at its
// start, so the loop joins without a seam. A loop is made when first asked
// for (a few tens of milliseconds), so the start of the game waits for none.
//
//   corner shop   C major, 112 beats a minute: marimba, a bright pluck, bass, shaker
//   market hall   F major, 96: warm electric piano, walking bass, vibraphone, soft drums
//   night boutique D minor, 84: pads, celesta, deep bass, quiet hats
#include "engine/audio/Audio.h"
#include "engine/audio/Synth.h"

#include <memory>
#include <vector>

namespace music_loops {

enum class Shop { Corner = 0, Market = 1, Boutique = 2 };
inline constexpr int Shops = 3;

// The clip's name of a shop's loop.
const char* Name(Shop shop);
// Every loop's name, shop by shop.
const std::vector<const char*>& Names();

// Makes a shop's loop: a whole number of bars, joining end to start.
engine::AudioClip Make(Shop shop);

// The same a little at a time: the score is written at once, its notes played into the
// loop over as many steps as it takes, so that no frame waits for all of it.
class Maker {
public:
    explicit Maker(Shop shop);
    ~Maker();
    Maker(const Maker&) = delete;
    Maker& operator=(const Maker&) = delete;

    Shop shop() const { return shop_; }
    // Plays notes worth about `work` (at least one note), counted in samples of one
    // partial made (a few million take a few milliseconds); true once all are played.
    // Counted, not timed, so that a run makes the loop in the same frames everywhere.
    bool Step(double work);
    static double Work(const engine::Synth::Tone& tone, size_t loopSamples);
    static double Work(const engine::Synth::Noise& noise, size_t loopSamples);
    bool Done() const;
    // The finished loop (once Done), at the loudness every shop's loop has.
    engine::AudioClip Take();

private:
    struct Written;
    Shop shop_;
    std::unique_ptr<Written> written_;
    engine::Synth synth_;
    size_t next_ = 0;
};
// The loop's clip in the audio bank, made and added the first time (-1 when the bank is full).
int Find(engine::Audio& audio, Shop shop);

} // namespace music_loops
