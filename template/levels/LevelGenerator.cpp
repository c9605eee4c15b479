/*
 * Loads a level record by name part, keeps it in LevelData and lays it out through
 * TileGrid::Build. OverrideLevel goes the other way: it reads the codes from the tiles in
 * CreatedLevel and takes the size from the loaded record.
 */
#include "template/levels/LevelGenerator.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Resources.h"
#include "template/levels/TileGrid.h"

engine::Handle<LevelGenerator> LevelGenerator::Instance;

void LevelGenerator::OnCreate() {
    // The identity check keeps an instance that is already registered from destroying itself.
    if (Instance && Instance.Get() != this) engine::Destroy(Instance.Get());
    Instance = this;
}

bool LevelGenerator::IsSafeNamePart(std::string_view levelIndex) {
    // The dots are refused anywhere in the name, so "a..b" fails while "a.b" passes.
    return levelIndex.find('/') == std::string_view::npos &&
           levelIndex.find('\\') == std::string_view::npos &&
           levelIndex.find("..") == std::string_view::npos &&
           levelIndex.find('\0') == std::string_view::npos;
}

bool LevelGenerator::SetLevelData(std::string_view levelIndex) {
    if (!IsSafeNamePart(levelIndex)) {
        engine::Log::Error("LevelGenerator refused the level name part '" +
                           std::string(levelIndex) +
                           "': it must not contain a path separator or \"..\"");
        return false;
    }
    try {
        // Load throws before the assignment happens, so a failed load leaves the earlier record
        // and its grid in place.
        LevelData = ::LevelData::Load(::LevelData::ResourcePath(levelIndex));
    } catch (const engine::ResourceError& e) {
        engine::Log::Error(std::string("LevelGenerator cannot load the level: ") + e.what());
        return false;
    }
    GenerateLevel();
    return true;
}

void LevelGenerator::GenerateLevel() {
    if (!LevelData) return;
    if (!SampleTile) {
        engine::Log::Error("LevelGenerator has no sample tile to build a grid from");
        return;
    }
    TileGrid::Build(CreatedLevel, *SampleTile, LevelData->HorizontalTileCount,
                    LevelData->VerticalTileCount, &LevelData->LevelCodeNames);
}

std::optional<::LevelData> LevelGenerator::OverrideLevel() const {
    if (!CreatedLevel) return std::nullopt;
    ::LevelData replacement;
    replacement.LevelCodeNames = TileGrid::CodeText(*CreatedLevel);
    // Without a loaded record both sizes stay 0, since the grid supplies only the codes.
    if (LevelData) {
        replacement.HorizontalTileCount = LevelData->HorizontalTileCount;
        replacement.VerticalTileCount = LevelData->VerticalTileCount;
    }
    return replacement;
}
