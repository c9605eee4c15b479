#include "template/levels/TileGridShape.h"

#include "engine/core/Object.h"
#include "template/levels/Tiles.h"

#include <cmath>

Tiles* TileGridShape::TileAt(int row, int column) const {
    if (row < 0 || row >= rows || column < 0 || column >= columns) return nullptr;
    const auto& children = transform().Children();
    const size_t index = static_cast<size_t>(row) * columns + column;
    return index < children.size() ? children[index]->gameObject().GetComponent<Tiles>() : nullptr;
}

std::optional<TileGridShape::Cell> TileGridShape::CellAt(const engine::Vector3& local) const {
    if (cellSize.x <= 0 || cellSize.y <= 0) return std::nullopt;
    // The grid is centred on its object: the first column's left edge at
    // -columns/2 cells, the first row's far edge at +rows/2 cells.
    const float column = std::floor(local.x / cellSize.x + columns / 2.0f);
    const float row = std::floor(rows / 2.0f - local.z / cellSize.y);
    if (column < 0 || column >= columns || row < 0 || row >= rows) return std::nullopt;
    return Cell{static_cast<int>(row), static_cast<int>(column)};
}
