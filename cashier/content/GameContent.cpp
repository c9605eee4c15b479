/*
 * Turns the raw Content/Game and Content/Gameplay records into a level list that can be played.
 * PlayableGameRecordOf runs both loaders on one level at a time, keeps the levels that pass and
 * logs the others, while a fault outside the levels ends the loading. The filtered record is
 * cached as JSON, and GameContent::Load and GameplayContent::Load both parse that same record, so
 * a level has the same index in both. Content() holds the parsed result apart from that cache.
 */
#include "cashier/content/GameContent.h"

#include "cashier/content/GameplayContent.h"
#include "engine/core/Log.h"
#include "engine/platform/ContentReading.h"
#include "engine/platform/Resources.h"
#include "template/save_load/GameData.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>

namespace scenes {
namespace {

LevelManager::BuildTypes ParseBuildType(const std::string& text) {
    if (text == "DEVELOPMENT") return LevelManager::BuildTypes::DEVELOPMENT;
    if (text == "RELEASE") return LevelManager::BuildTypes::RELEASE;
    throw std::runtime_error("BuildType must be DEVELOPMENT or RELEASE, not " +
                             engine::content::Shown(text));
}

template <class T> T Required(const nlohmann::json& j, const char* key, const std::string& where) {
    return engine::content::Read<T>(j, key, where);
}

// The members of the record the loaders read besides its levels. Only these
// are copied: a member the game has no use for may be of any size.
constexpr const char* kRecordMembers[] = {"BuildType", "StartLevelNumber", "RepeatStartingLevel"};

// The record's own members with `levels` as its list of levels.
nlohmann::json WithLevels(const nlohmann::json& game, nlohmann::json levels) {
    nlohmann::json record = nlohmann::json::object();
    // A member the record lacks stays absent here, so the loader that needs it reports it as
    // missing.
    for (const char* key : kRecordMembers)
        if (const auto it = game.find(key); it != game.end()) record[key] = *it;
    record["Levels"] = std::move(levels);
    return record;
}

// One level entry alone: what the two loaders make of it decides whether the
// level can be played.
nlohmann::json WithOnlyLevel(const nlohmann::json& game, const nlohmann::json& level) {
    nlohmann::json one = WithLevels(game, nlohmann::json::array({level}));
    // The file's own repeat point may lie far beyond a list of one level: a value of 7 would fail
    // the 0..0 range in FromJson. Since this hides the real value, PlayableGameRecordOf checks it
    // separately.
    one["RepeatStartingLevel"] = 0;
    return one;
}

// A loader's message about the lone level, without the place the caller names already.
std::string WithinTheLevel(std::string text, size_t index) {
    for (const std::string& place :
         {std::string(GameContent::kResource) + " level 1",
          std::string(GameContent::kResource) + " level " + std::to_string(index + 1)}) {
        if (text.rfind(place, 0) != 0) continue;
        text.erase(0, place.size());
        // Drops the separators left after the place, so "Content/Game level 1 product 2: Price is
        // negative" becomes "product 2: Price is negative".
        while (!text.empty() && (text[0] == ':' || text[0] == ' '))
            text.erase(0, 1);
        break;
    }
    return text;
}

// The reverse of EnvType in the gameplay loader. A new environment must be added to both, or
// levels that name it are left out.
const char* EnvironmentName(EnvirnomentType type) {
    switch (type) {
    case EnvirnomentType::Env1:
        return "Env1";
    case EnvirnomentType::Env2:
        return "Env2";
    case EnvirnomentType::Env3:
        return "Env3";
    }
    return "";
}

// Ties the two records together: GameContent::FromJson accepts any string as the environment, so a
// name without an entry in Content/Gameplay is caught only here. The index is the level's place in
// the full file, counted from 0.
void RequireEnvironment(const GameplayContent& gameplay, const LevelContent& level, size_t index) {
    for (const EnvironmentContent& e : gameplay.environments)
        if (level.environment == EnvironmentName(e.type)) return;
    throw std::runtime_error(std::string(GameContent::kResource) + " level " +
                             std::to_string(index + 1) + " Environment: no environment " +
                             engine::content::Shown(level.environment) + " in " +
                             GameplayContent::kResource);
}

} // namespace

nlohmann::json PlayableGameRecordOf(const nlohmann::json& game, const nlohmann::json& gameplay) {
    const auto gameFile = engine::content::FileOf(GameContent::kResource);
    const auto gameplayFile = engine::content::FileOf(GameplayContent::kResource);
    const nlohmann::json* list = nullptr;
    // The pointer carries the array out of the try block, because a reference could not be
    // declared first and bound inside it.
    try {
        list = &engine::content::ReadArray(game, "Levels", GameContent::kResource,
                                           GameContent::kMaxLevels);
    } catch (const std::exception& e) {
        throw engine::ContentError(gameFile, "", e.what());
    }
    const nlohmann::json& levels = *list;
    // Faults outside the levels leave nothing to play: they end the loading here.
    const nlohmann::json probe =
        nlohmann::json{{"Name", "probe"}, {"Environment", "Env1"}, {"Products", nullptr}};
    // The probe level has a valid Name and Environment and the repeat point is forced to 0, so
    // what fails here is BuildType or StartLevelNumber. Its null Products do no harm, as
    // GameContent::FromJson does not read them.
    try {
        GameContent::FromJson(WithOnlyLevel(game, probe));
    } catch (const std::exception& e) {
        throw engine::ContentError(gameFile, "", e.what());
    }
    // With an empty level list the product loop does not run, which leaves the ladders, pool,
    // views and environments to be checked.
    try {
        GameplayContent::FromJson(gameplay, nlohmann::json{{"Levels", nlohmann::json::array()}});
    } catch (const std::exception& e) {
        throw engine::ContentError(gameplayFile, "", e.what());
    }

    // Must come before the repeat point is read: an empty list would make its upper bound -1.
    if (levels.empty()) throw engine::ContentError(gameFile, "Levels", "is empty");
    nlohmann::json playable = WithLevels(game, nlohmann::json::array());
    int repeat = 0;
    try {
        // Checked against the levels the file lists, whichever of them are left out.
        repeat =
            engine::content::ReadInRange<int>(game, "RepeatStartingLevel", GameContent::kResource,
                                              0, static_cast<int>(levels.size()) - 1);
    } catch (const std::exception& e) {
        throw engine::ContentError(gameFile, "", e.what());
    }
    // Counts the kept levels that stand before the repeat point, which is that point's new index.
    // With five levels, a repeat point of 3 and index 1 left out, indices 0 and 2 are counted and
    // the point becomes 2. If indices 3 and 4 fail instead, the count is 3 but only three levels
    // remain, so the minimum below gives 2.
    int repeatKept = 0;
    for (size_t i = 0; i < levels.size(); ++i) {
        // The try block covers one level, so a fault in it costs that level and the loop goes on.
        // The lone level is at index 0 in both parsed results.
        try {
            const nlohmann::json one = WithOnlyLevel(game, levels[i]);
            const LevelContent level = GameContent::FromJson(one).levels.at(0);
            const GameplayContent products = GameplayContent::FromJson(gameplay, one);
            RequireEnvironment(products, level, i);
            // A model file that cannot be read leaves its level out, like a bad field.
            if (CheckProductModel)
                for (const ProductContent& product : products.levelProducts.at(0))
                    CheckProductModel(product);
        } catch (const std::exception& e) {
            engine::Log::Error(gameFile.string() + ": level " + std::to_string(i + 1) +
                               " is left out: " + WithinTheLevel(e.what(), i));
            continue;
        }
        if (static_cast<int>(i) < repeat) ++repeatKept;
        playable["Levels"].push_back(levels[i]);
    }
    const int kept = static_cast<int>(playable["Levels"].size());
    if (kept == 0)
        throw engine::ContentError(gameFile, "Levels", "no level can be played (see above)");
    if (kept != static_cast<int>(levels.size())) {
        // The repeat point stays on the level it named, or the next one kept.
        playable["RepeatStartingLevel"] = std::min(repeatKept, kept - 1);
    }
    return playable;
}

// Strict: one bad level makes the whole call throw. That is why PlayableGameRecordOf calls it per
// level first, and Load only gives it the filtered record.
GameContent GameContent::FromJson(const nlohmann::json& j) {
    const std::string where = kResource;
    GameContent c;
    c.buildType = ParseBuildType(Required<std::string>(j, "BuildType", where));
    c.startLevelNumber = engine::content::ReadInRange<int>(j, "StartLevelNumber", where, 1,
                                                           GameData::MaxLevelNumber);
    c.repeatStartingLevel = Required<int>(j, "RepeatStartingLevel", where);
    for (const auto& level : engine::content::ReadArray(j, "Levels", where, kMaxLevels)) {
        std::string at = where + " level " + std::to_string(c.levels.size() + 1);
        c.levels.push_back({Required<std::string>(level, "Name", at),
                            Required<std::string>(level, "Environment", at)});
    }
    // Refused before the range check, which no value could pass with zero levels and whose message
    // would wrap size() - 1 to a huge number.
    if (c.levels.empty()) throw std::runtime_error(where + ": Levels is empty");
    if (c.repeatStartingLevel < 0 || c.repeatStartingLevel >= static_cast<int>(c.levels.size()))
        throw std::runtime_error(where + ": RepeatStartingLevel must lie in 0.." +
                                 std::to_string(c.levels.size() - 1));
    return c;
}

// The returned reference lasts until a call made after the resources folder has changed, which
// replaces the cached record. If loading throws, the cache is left as it was and the next call
// tries again.
const nlohmann::json& PlayableGameRecord() {
    static std::optional<std::pair<std::filesystem::path, nlohmann::json>> cached;
    const auto& folder = engine::Resources::Folder();
    if (!cached || cached->first != folder) {
        const nlohmann::json game = engine::content::LoadRecord(GameContent::kResource);
        const nlohmann::json gameplay = engine::content::LoadRecord(GameplayContent::kResource);
        cached.emplace(folder, PlayableGameRecordOf(game, gameplay));
    }
    return cached->second;
}

// The record is fetched outside the try block because the errors of PlayableGameRecordOf already
// name their file and would otherwise be wrapped twice.
GameContent GameContent::Load() {
    const nlohmann::json& record = PlayableGameRecord();
    try {
        return FromJson(record);
    } catch (const std::exception& e) {
        throw engine::ContentError(engine::content::FileOf(kResource), "", e.what());
    }
}

// Unlike the record's cache, this does not follow a change of the resources folder. Callers share
// one object, so a change made through the reference is seen by later callers.
GameContent& Content() {
    static std::optional<GameContent> content;
    if (!content) content = GameContent::Load();
    return *content;
}

} // namespace scenes
