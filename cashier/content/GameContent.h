#pragma once
// The content data the game scene is assembled from: which levels exist, in
// which order, where the repeating tail starts, the starting level number and
// the build type. Read from the resource "Content/Game".
#include "template/levels/LevelManager.h"

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace scenes {

struct LevelContent {
    std::string name;
    std::string environment; // "Env1", "Env2" or "Env3"
};

struct GameContent {
    LevelManager::BuildTypes buildType = LevelManager::BuildTypes::DEVELOPMENT;
    int startLevelNumber = 1;
    int repeatStartingLevel = 0;
    std::vector<LevelContent> levels;

    static constexpr const char* kResource = "Content/Game";
    // More levels than this is not a level list.
    static constexpr size_t kMaxLevels = 1000;

    // Throws engine::ResourceError or std::runtime_error with the field at fault.
    static GameContent Load();
    static GameContent FromJson(const nlohmann::json& j);
};

// Content/Game as the game plays it: a level that cannot be read (its own
// entry, its products in Content/Gameplay, or a product's model file) is left out with one error
// line naming the file and the field, and the repeat point follows the levels kept. Throws
// engine::ContentError when no level is left, or when a part outside the levels is bad. Read once
// per resources folder.
const nlohmann::json& PlayableGameRecord();
// The same made of two records already read: the Content/Game and
// Content/Gameplay records (the content fuzzer reads them from memory).
// Throws ContentError; logs each level it leaves out.
nlohmann::json PlayableGameRecordOf(const nlohmann::json& game, const nlohmann::json& gameplay);

// The content of the running game; loaded on first use. Commands may replace it
// (for example to switch the build type).
GameContent& Content();

} // namespace scenes
