#pragma once
// The game's sounds, made by code when the game starts: nothing is loaded
// from files, so the download stays small. Every cue rises from silence and
// dies away into it before its end, so that none clicks when it starts, when
// it ends or when it is cut short by a free voice being taken.
#include "engine/audio/Audio.h"

#include <array>
#include <vector>

namespace sound_cues {

// A coin lands: one each of three for every size (a small coin rings higher).
inline constexpr std::array<const char*, 3> SmallCoin = {"coin-small-1", "coin-small-2",
                                                         "coin-small-3"};
inline constexpr std::array<const char*, 3> MediumCoin = {"coin-medium-1", "coin-medium-2",
                                                          "coin-medium-3"};
inline constexpr std::array<const char*, 3> BigCoin = {"coin-big-1", "coin-big-2", "coin-big-3"};
inline constexpr std::array<const char*, 2> Paper = {"paper-1", "paper-2"}; // a note lands
inline constexpr const char* Flutter = "flutter";   // notes tumble through the air
inline constexpr const char* Tap = "tap";           // a product is chosen
inline constexpr const char* Chime = "chime";       // an upgrade is bought
inline constexpr const char* Bell = "bell";         // the till: the price is paid
inline constexpr const char* Whoosh = "whoosh";     // the money is swept off the counter
inline constexpr const char* HandOver = "handover"; // the product is handed over
inline constexpr const char* Jingle = "jingle";     // the confetti of a paid level

// Every cue's name, in the order they are made.
const std::vector<const char*>& Names();

// Adds every cue to the audio bank (once per run; later calls find them there).
void Make(engine::Audio& audio);

} // namespace sound_cues
