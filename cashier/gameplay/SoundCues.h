#pragma once
// The game's sounds, made by code when the game starts: nothing is loaded
// from files, so the download stays small.
#include "engine/audio/Audio.h"

namespace sound_cues {

inline constexpr const char* Clink = "clink";   // a burst of coins lands
inline constexpr const char* Rustle = "rustle"; // a burst of notes
inline constexpr const char* Tap = "tap";       // a product is chosen
inline constexpr const char* Chime = "chime";   // an upgrade is bought
inline constexpr const char* Jingle = "jingle"; // the confetti of a paid level

// Adds every cue to the audio bank (once per run; later calls find them there).
void Make(engine::Audio& audio);

} // namespace sound_cues
