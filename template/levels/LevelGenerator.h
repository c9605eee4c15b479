#pragma once
// Developer tool: rebuilds a tile grid from a stored level-data record and
// makes a replacement record from the grid as it now stands.
#include "engine/core/Component.h"
#include "template/levels/LevelData.h"
#include "template/levels/Tiles.h"

#include <optional>
#include <string_view>

class LevelGenerator : public engine::Component {
public:
    ENGINE_CLONEABLE(LevelGenerator)

    // The newest generator; a new one destroys the older.
    static engine::Handle<LevelGenerator> Instance;

    engine::Handle<Tiles> SampleTile;
    std::optional<::LevelData> LevelData;
    engine::Handle<engine::Object> CreatedLevel;

    // Loads "LevelScriptable/Level-" + levelIndex and builds it. The name part comes
    // from outside the code: one with a path separator or ".." is refused, as is a
    // record that cannot be read; both log an error and change nothing.
    bool SetLevelData(std::string_view levelIndex);
    void GenerateLevel();
    // A replacement record for the current level; absent without a grid.
    std::optional<::LevelData> OverrideLevel() const;

    static bool IsSafeNamePart(std::string_view levelIndex);

protected:
    void OnCreate() override;
};
