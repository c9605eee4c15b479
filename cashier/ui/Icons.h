#pragma once
// The game's icons, painted by code into the interface's texture (see
// engine::SpriteRegistry): nothing to download, sharp at any screen size.
//
// Glyphs are white, to be tinted by their image's colour; badges are whole
// round buttons in colour, one sprite for each state of a switch, so that the
// state shows in the shape and the colour at once.
namespace icons {

inline constexpr const char* Coin = "icon-coin"; // in colour
inline constexpr const char* Gear = "icon-gear";
inline constexpr const char* VibrationOn = "badge-vibration-on";
inline constexpr const char* VibrationOff = "badge-vibration-off";
inline constexpr const char* SoundOn = "badge-sound-on";
inline constexpr const char* SoundOff = "badge-sound-off";

// Paints them all (again, when the registry was cleared since).
void Register();

} // namespace icons
