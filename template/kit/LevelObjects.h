#pragma once
// The level manager of a game scene and, for games whose levels are stored
// tile grids, one level object per record LevelScriptable/Level-1 ... Level-N,
// built from the game's sample tile.
#include "template/levels/LevelManager.h"

namespace engine {
class Scene;
}
class Tiles;

namespace kit {

struct LevelSettings {
    int startLevelNumber = 1; // the level of a fresh record
    int repeatStartingLevel = 0;
    LevelManager::BuildTypes buildType = LevelManager::BuildTypes::DEVELOPMENT;
};

// A "Levels" object, the parent of the level objects, and the "LevelManager".
LevelManager* BuildLevelManager(engine::Scene& scene, const LevelSettings& settings);

// Adds level objects 1 to `count` under the manager's levels parent, each
// hidden and holding the tile grid of its record. A record that cannot be read
// is logged with its name and leaves its level empty, so the others still play.
void AddTileGridLevels(LevelManager& manager, const Tiles& sampleTile, int count);

} // namespace kit
