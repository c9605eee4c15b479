#pragma once
// The game's sounds, made by code when the game starts: nothing is loaded
// from files, so the download stays small. Every cue rises from silence and
// dies away into it before its end, so that none clicks when it starts, when
// it ends or when it is cut short by a free voice being taken.
//
// How they are made: a coin is struck metal (the inharmonic modes of a thin
// disc, a short noise strike, a ring whose length and pitch follow its size),
// dull and short on the wooden counter, bright and rattling on other coins;
// a note is shaped noise with its body in the low mids; the till's bell has
// the partials of a real bell (hum, prime, tierce, quint, nominal); the sweep
// is noise through a band that glides up and down.
#include "engine/audio/Audio.h"

#include <array>
#include <vector>

namespace sound_cues {

// A coin lands, in four takes for each size and surface (a small coin rings higher).
inline constexpr int CoinVariants = 4;
using CoinSet = std::array<const char*, CoinVariants>;
inline constexpr CoinSet SmallCoinOnWood = {"coin-small-wood-1", "coin-small-wood-2",
                                            "coin-small-wood-3", "coin-small-wood-4"};
inline constexpr CoinSet SmallCoinOnCoins = {"coin-small-pile-1", "coin-small-pile-2",
                                             "coin-small-pile-3", "coin-small-pile-4"};
inline constexpr CoinSet MediumCoinOnWood = {"coin-medium-wood-1", "coin-medium-wood-2",
                                             "coin-medium-wood-3", "coin-medium-wood-4"};
inline constexpr CoinSet MediumCoinOnCoins = {"coin-medium-pile-1", "coin-medium-pile-2",
                                              "coin-medium-pile-3", "coin-medium-pile-4"};
inline constexpr CoinSet BigCoinOnWood = {"coin-big-wood-1", "coin-big-wood-2", "coin-big-wood-3",
                                          "coin-big-wood-4"};
inline constexpr CoinSet BigCoinOnCoins = {"coin-big-pile-1", "coin-big-pile-2", "coin-big-pile-3",
                                           "coin-big-pile-4"};
// The set of a coin size (0 small, 1 medium, 2 big) landing on wood or on coins.
const CoinSet& Coin(int size, bool onCoins);

inline constexpr std::array<const char*, 4> Paper = {"paper-1", "paper-2", "paper-3",
                                                     "paper-4"}; // a note lands
inline constexpr const char* Flutter = "flutter";                // notes tumble through the air
inline constexpr const char* Tap = "tap";                        // a product is chosen
inline constexpr const char* Chime = "chime";                    // an upgrade is bought
inline constexpr const char* Bell = "bell";                      // the till: the price is paid
inline constexpr const char* Whoosh = "whoosh";     // the money is swept off the counter
inline constexpr const char* HandOver = "handover"; // the product is handed over
inline constexpr const char* Jingle = "jingle";     // the confetti of a paid level

// The partials of the coins' and the bell's models, as ratios of the lowest
// mode of a coin and of the bell's prime: the character the tests check.
const std::vector<float>& DiscRatios();
const std::vector<float>& BellRatios();

// Every cue's name, in the order they are made.
const std::vector<const char*>& Names();

// Adds every cue to the audio bank (once per run; later calls find them there).
void Make(engine::Audio& audio);

} // namespace sound_cues
