#pragma once
// A stored tile-grid level: its size and the code names of its tiles, kept as
// a resource record under "LevelScriptable/Level-<name part>".
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

struct LevelData {
    int32_t HorizontalTileCount = 0; // columns
    int32_t VerticalTileCount = 0;   // rows
    std::string LevelCodeNames;      // tile code names in grid order, joined by "/"

    static constexpr std::string_view kFolder = "LevelScriptable";
    // A side longer than this is no level (and would take ages to build).
    static constexpr int32_t kMaxSide = 100;
    static constexpr std::string_view kNamePrefix = "LevelScriptable/Level-";

    // The resource path of the level with this name part ("7" → LevelScriptable/Level-7).
    static std::string ResourcePath(std::string_view namePart);

    nlohmann::json ToJson() const;
    // Throws std::invalid_argument naming the member that is missing or of the wrong type.
    static LevelData FromJson(const nlohmann::json& record);
    // Throws engine::ResourceError for a missing, malformed or ill-typed record.
    static LevelData Load(std::string_view resourcePath);

    friend bool operator==(const LevelData&, const LevelData&) = default;
};
