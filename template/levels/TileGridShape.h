#pragma once
// On a grid object built by TileGrid::Build: its columns and rows and the
// size of one cell, which turn a row and column, or a point on the grid's
// plane, into the tile there.
#include "engine/core/Component.h"
#include "engine/math/Vector.h"

#include <optional>

class Tiles;

class TileGridShape : public engine::Component {
public:
    ENGINE_CLONEABLE(TileGridShape)

    int columns = 0;
    int rows = 0;
    engine::Vector2 cellSize{1, 1}; // along the grid's x and z

    struct Cell {
        int row;
        int column;
    };

    // The tile of row `row` and column `column` (from 0, the first row farthest
    // along +z); none outside the grid or where building stopped early.
    Tiles* TileAt(int row, int column) const;
    // The cell that holds a point given in the grid object's own space; none
    // off the grid.
    std::optional<Cell> CellAt(const engine::Vector3& local) const;
};
