/*
 * Reads the game's build type, starting level settings and level list from JSON and refuses
 * content that breaks its rules. Content() loads it once, on first use, and then hands out the
 * same mutable object; if loading throws, nothing is stored and the next call loads again.
 */
#include "game/scenes/GameContent.h"

#include "engine/platform/Resources.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>

namespace scenes {
namespace {

LevelManager::BuildTypes ParseBuildType(const std::string& text) {
    if (text == "DEVELOPMENT") return LevelManager::BuildTypes::DEVELOPMENT;
    if (text == "RELEASE") return LevelManager::BuildTypes::RELEASE;
    throw std::runtime_error("BuildType must be DEVELOPMENT or RELEASE, not " + text);
}

// Turns the JSON library's type errors into runtime errors that name the place and key, so wrong
// types and missing keys reach the caller alike.
template <class T> T Required(const nlohmann::json& j, const char* key, const std::string& where) {
    if (!j.contains(key)) throw std::runtime_error(where + ": missing " + key);
    try {
        return j.at(key).get<T>();
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(where + ": " + key + " has the wrong type (" + e.what() + ")");
    }
}

} // namespace

GameContent GameContent::FromJson(const nlohmann::json& j) {
    const std::string where = kResource;
    GameContent c;
    c.buildType = ParseBuildType(Required<std::string>(j, "BuildType", where));
    c.startLevelNumber = Required<int>(j, "StartLevelNumber", where);
    c.repeatStartingLevel = Required<int>(j, "RepeatStartingLevel", where);
    for (const auto& level : Required<nlohmann::json>(j, "Levels", where)) {
        // Levels are counted from 1 in error texts: while the list is still empty, the entry being
        // read is level 1.
        std::string at = where + " level " + std::to_string(c.levels.size() + 1);
        c.levels.push_back({Required<std::string>(level, "Name", at),
                            Required<std::string>(level, "Environment", at)});
    }
    if (c.levels.empty()) throw std::runtime_error(where + ": Levels is empty");
    // A zero-based index: three levels allow 0 to 2. The empty check must come first, since size()
    // - 1 in this message would wrap round for an empty list.
    if (c.repeatStartingLevel < 0 || c.repeatStartingLevel >= static_cast<int>(c.levels.size()))
        throw std::runtime_error(where + ": RepeatStartingLevel must lie in 0.." +
                                 std::to_string(c.levels.size() - 1));
    return c;
}

GameContent GameContent::Load() {
    return FromJson(engine::Resources::Load(kResource));
}

GameContent& Content() {
    static std::optional<GameContent> content;
    if (!content) content = GameContent::Load();
    return *content;
}

} // namespace scenes
