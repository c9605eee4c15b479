/*
 * Creates the level manager with the parent object of its levels, and fills that parent with
 * levels built from stored tile-grid records. AddTileGridLevels takes both the parent and the
 * scene from the manager, so BuildLevelManager has to come first.
 */
#include "template/kit/LevelObjects.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "template/levels/LevelData.h"
#include "template/levels/TileGrid.h"
#include "template/levels/Tiles.h"

#include <string>

namespace kit {

LevelManager* BuildLevelManager(engine::Scene& scene, const LevelSettings& settings) {
    engine::Object* root = scene.CreateObject("Levels");
    auto* manager = scene.CreateObject("LevelManager")->AddComponent<LevelManager>();
    manager->levelsTransform = &root->transform();
    manager->RepeatStartingLevel = settings.repeatStartingLevel;
    manager->_levelNumber = settings.startLevelNumber;
    manager->BuildType = settings.buildType;
    return manager;
}

void AddTileGridLevels(LevelManager& manager, const Tiles& sampleTile, int count) {
    engine::Transform* root = manager.levelsTransform.Get();
    engine::Scene& scene = manager.gameObject().scene();
    for (int n = 1; n <= count; ++n) {
        engine::Object* level = scene.CreateObject("Level " + std::to_string(n), root);
        level->SetActive(false);
        // Listed before its record is read, so a failed load still keeps the slot and later levels
        // do not shift: starting from an empty list, level 3 is levels[2] even when record 2 is
        // unreadable.
        manager.levels.push_back(level);
        try {
            const LevelData data = LevelData::Load(LevelData::ResourcePath(std::to_string(n)));
            engine::Handle<engine::Object> grid;
            TileGrid::Build(grid, sampleTile, data.HorizontalTileCount, data.VerticalTileCount,
                            &data.LevelCodeNames);
            grid->transform().SetParent(&level->transform());
        } catch (const std::exception& e) {
            engine::Log::Error(e.what());
        }
    }
}

} // namespace kit
