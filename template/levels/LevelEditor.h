#pragma once
// Developer tool: lays out an empty tile grid, fills one from spreadsheet text,
// and turns the grid into a new level-data record.
#include "engine/core/Component.h"
#include "template/levels/LevelData.h"
#include "template/levels/Tiles.h"

#include <optional>
#include <string>

// A record made by the editor and the resource path it is meant to be stored under.
struct SavedLevel {
    std::string ResourcePath;
    ::LevelData Data;
};

class LevelEditor : public engine::Component {
public:
    ENGINE_CLONEABLE(LevelEditor)

    engine::Handle<engine::Object> CreatedLevel;
    engine::Handle<Tiles> SampleTile;
    int32_t HorizontalTileCount = 0;
    int32_t VerticalTileCount = 0;

    void CreateLevel();
    void SetLevelByGoogleSheet(const std::string& SheetData, int RowCount, int ColumnCount);
    // The current grid as the next record ("Level-" + number of stored records + 1);
    // absent without a grid. Storing it is the caller's step.
    std::optional<SavedLevel> SaveLevel() const;

private:
    bool HasSampleTile() const;
};
