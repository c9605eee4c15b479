#pragma once
// The grid layout shared by the level editor and the level generator: a grid
// object at the origin with one copy of the tile template per cell, centred,
// children in row-major order, one tile size apart.
#include "engine/core/Object.h"

#include <string>
#include <string_view>
#include <vector>

class Tiles;

class TileGrid {
public:
    // Destroys the previous grid at once and builds columns × rows tiles (none when
    // either is ≤ 0). With `codeText`, tile (r, c) is set from code name r × columns + c;
    // the first tile that cannot be set stops the building with an error, and the
    // tiles made before it stay. Returns the new grid object.
    static engine::Object* Build(engine::Handle<engine::Object>& created, const Tiles& sample,
                                 int columns, int rows, const std::string* codeText);

    // The code names of the grid's tiles in child order, joined by "/".
    static std::string CodeText(const engine::Object& grid);

    static std::vector<std::string_view> Split(std::string_view text, char separator);

    static constexpr char kSeparator = '/';
};
