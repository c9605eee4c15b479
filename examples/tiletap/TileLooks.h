#pragma once
// The tap game's sample tile: the template's tile with a box for each of its
// models (floor, grass, exit, the four cars, the obstacle and the lock).
class Tiles;

namespace tiletap {

// Hidden, as the tile-grid tools expect of the tile they copy.
Tiles* BuildSampleTile();

} // namespace tiletap
