/*
 * Builds a grid of tile copies from a template and an optional level text, and reads such a grid
 * back by cell, by screen point or as text. Row-major child order ties these together: Build
 * creates the children in that order, takes code name r * columns + c for each, and CodeText walks
 * them the same way. The shape component added in Build is what the look-ups need; on an object
 * without it they return null.
 */
#include "template/levels/TileGrid.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "template/levels/TileGridShape.h"
#include "template/levels/Tiles.h"

#include <algorithm>
#include <cmath>

using engine::Handle;
using engine::Object;
using engine::Transform;
using engine::Vector3;

namespace {

// Centres the grid on its origin, with row 0 at the largest z. For 3 columns and 2 rows at scale
// 2, x runs -2, 0, 2 and z runs 1, -1.
Vector3 CellPosition(const Vector3& tileScale, int columns, int rows, int row, int column) {
    float sx = tileScale.x;
    float sz = tileScale.z;
    return {sx * static_cast<float>(1 - columns) / 2.0f + sx * static_cast<float>(column), 0.0f,
            sz * static_cast<float>(rows - 1) / 2.0f - sz * static_cast<float>(row)};
}

std::string Where(int index, int row, int column) {
    return "tile " + std::to_string(index) + " (row " + std::to_string(row) + ", column " +
           std::to_string(column) + ")";
}

// Sets one tile from the level text; logs why and returns false when it cannot.
bool SetFromText(Tiles& tile, const std::vector<std::string_view>& names, int index, int row,
                 int column) {
    // A text with too few names fails here at the first cell left without one; surplus names are
    // never read.
    if (index >= static_cast<int>(names.size())) {
        engine::Log::Error("Level building stopped at " + Where(index, row, column) +
                           ": the level text has only " + std::to_string(names.size()) +
                           " code names");
        return false;
    }
    if (!tile.SetTileByCodeName(names[index])) {
        engine::Log::Error("Level building stopped at " + Where(index, row, column) +
                           ": malformed tile code name '" + engine::Log::Excerpt(names[index]) +
                           "'");
        return false;
    }
    return true;
}

} // namespace

Object* TileGrid::Build(Handle<Object>& created, const Tiles& sample, int columns, int rows,
                        const std::string* codeText) {
    // The sample is still read after this, so it must not be part of the old grid.
    if (created) engine::DestroyImmediate(created.Get());
    Object* grid = engine::CreateObject("Level");
    grid->transform().SetPosition(Vector3(0.0f));
    // Set before any tile is made, so the caller's handle also refers to a grid whose building
    // stops early.
    created = grid;

    std::vector<std::string_view> names;
    if (codeText) names = Split(*codeText, kSeparator);
    const Object& templateObject = sample.gameObject();
    Vector3 scale = templateObject.transform().LocalScale();
    auto* shape = grid->AddComponent<TileGridShape>();
    // Negative counts are stored as 0, in step with the loops below, which then make no tiles.
    shape->columns = std::max(columns, 0);
    shape->rows = std::max(rows, 0);
    shape->cellSize = {scale.x, scale.z};
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            Object* copy = engine::Instantiate(templateObject, &grid->transform());
            copy->transform().SetLocalPosition(CellPosition(scale, columns, rows, r, c));
            copy->SetActive(true); // the template itself may be kept hidden
            // Without a level text the copies stay as the template made them.
            if (!codeText) continue;
            Tiles* tile = copy->GetComponent<Tiles>();
            if (!tile || !SetFromText(*tile, names, r * columns + c, r, c)) return grid;
        }
    }
    return grid;
}

Tiles* TileGrid::TileAt(const Object& grid, int row, int column) {
    const auto* shape = grid.GetComponent<TileGridShape>();
    return shape ? shape->TileAt(row, column) : nullptr;
}

Tiles* TileGrid::TileUnder(const Object& grid, const engine::Camera& camera,
                           engine::Vector2 screenPoint) {
    const auto* shape = grid.GetComponent<TileGridShape>();
    if (!shape) return nullptr;
    // The ray in the grid's own space, where its plane is y = 0.
    const engine::Ray ray = camera.ScreenPointToRay(screenPoint);
    const Transform& space = grid.transform();
    const Vector3 origin = space.InverseTransformPoint(ray.origin);
    // Transforming two points and subtracting cancels the grid's translation, leaving only its
    // rotation and scale in the direction.
    const Vector3 direction = space.InverseTransformPoint(ray.origin + ray.direction) - origin;
    if (std::abs(direction.y) < 1e-6f) return nullptr;
    // Solves origin.y + distance * direction.y = 0: from height 10 with a direction.y of -0.5 the
    // distance is 20. A negative result means the plane lies behind the ray's start.
    const float distance = -origin.y / direction.y;
    if (distance < 0) return nullptr;
    const auto cell = shape->CellAt(origin + direction * distance);
    return cell ? shape->TileAt(cell->row, cell->column) : nullptr;
}

std::string TileGrid::CodeText(const Object& grid) {
    std::string text;
    for (Transform* child : grid.transform().Children()) {
        Tiles* tile = child->gameObject().GetComponent<Tiles>();
        // Children without a Tiles component add neither a name nor a separator.
        if (!tile) continue;
        if (!text.empty()) text += kSeparator;
        text += tile->CreateCodeName();
    }
    return text;
}

// The parts are views into the caller's text, which must outlive them. Empty parts are kept so
// that positions still match cells: "a//b" gives "a", "", "b", and an empty text gives one empty
// part.
std::vector<std::string_view> TileGrid::Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (;;) {
        size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) return parts;
        // After a trailing separator start equals the text's length, which substr accepts, so "a/"
        // ends with an empty part.
        start = end + 1;
    }
}
