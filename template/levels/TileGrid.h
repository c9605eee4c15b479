#pragma once
// The grid layout shared by the level editor and the level generator: a grid
// object at the origin with one copy of the tile template per cell, centred,
// children in row-major order, one tile size apart; the grid object carries
// its shape (TileGridShape) for the look-ups by row and column or screen point.
#include "engine/core/Object.h"
#include "engine/math/Vector.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Camera;
}
class Tiles;

class TileGrid {
public:
    // Destroys the previous grid at once and builds columns × rows tiles (none when
    // either is ≤ 0). With `codeText`, tile (r, c) is set from code name r × columns + c;
    // the first tile that cannot be set stops the building with an error, and the
    // tiles made before it stay. Returns the new grid object.
    static engine::Object* Build(engine::Handle<engine::Object>& created, const Tiles& sample,
                                 int columns, int rows, const std::string* codeText);

    // The tile at (row, column) of a grid built here; none outside it.
    static Tiles* TileAt(const engine::Object& grid, int row, int column);
    // The tile under a screen point: where the camera's ray through it meets
    // the grid's plane, the tile whose square holds that point; none off the
    // grid, or when the ray runs parallel to the plane or away from it.
    static Tiles* TileUnder(const engine::Object& grid, const engine::Camera& camera,
                            engine::Vector2 screenPoint);

    // The code names of the grid's tiles in child order, joined by "/".
    static std::string CodeText(const engine::Object& grid);

    static std::vector<std::string_view> Split(std::string_view text, char separator);

    static constexpr char kSeparator = '/';
};
