/*
 * Converts a level record to and from JSON and loads one by its resource path. Load fetches the
 * JSON, FromJson checks its shape and ReadCount checks each tile count. A bad record raises
 * invalid_argument inside, which Load turns into a ResourceError that names the file.
 */
#include "template/levels/LevelData.h"

#include "engine/platform/Resources.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace {

// Accepts whole numbers from 0 to kMaxSide, both ends included. A value written as 3.0 is stored
// as floating point and is refused, and -1 fails the signed branch of the range test.
int32_t ReadCount(const nlohmann::json& record, const char* key) {
    auto it = record.find(key);
    if (it == record.end()) throw std::invalid_argument(std::string("missing \"") + key + "\"");
    if (!it->is_number_integer())
        throw std::invalid_argument(std::string("\"") + key + "\" is not an integer");
    // Unsigned values beyond int64 read as huge, not wrapped.
    const bool fits = it->is_number_unsigned()
                          ? it->get<uint64_t>() <= uint64_t(LevelData::kMaxSide)
                          : it->get<int64_t>() >= 0 && it->get<int64_t>() <= LevelData::kMaxSide;
    if (!fits)
        throw std::invalid_argument(std::string("\"") + key + "\" is out of range (0.." +
                                    std::to_string(LevelData::kMaxSide) + ")");
    return static_cast<int32_t>(it->get<int64_t>());
}

} // namespace

std::string LevelData::ResourcePath(std::string_view namePart) {
    return std::string(kNamePrefix) + std::string(namePart);
}

// The three keys must stay the same as those FromJson looks up, or a written record cannot be read
// back.
nlohmann::json LevelData::ToJson() const {
    return {{"HorizontalTileCount", HorizontalTileCount},
            {"VerticalTileCount", VerticalTileCount},
            {"LevelCodeNames", LevelCodeNames}};
}

LevelData LevelData::FromJson(const nlohmann::json& record) {
    // Tested first because find on a non-object just returns end, which would report an array as a
    // missing key.
    if (!record.is_object()) throw std::invalid_argument("the record is not a JSON object");
    LevelData data;
    data.HorizontalTileCount = ReadCount(record, "HorizontalTileCount");
    data.VerticalTileCount = ReadCount(record, "VerticalTileCount");
    auto names = record.find("LevelCodeNames");
    if (names == record.end()) throw std::invalid_argument("missing \"LevelCodeNames\"");
    if (!names->is_string()) throw std::invalid_argument("\"LevelCodeNames\" is not a text");
    data.LevelCodeNames = names->get<std::string>();
    return data;
}

LevelData LevelData::Load(std::string_view resourcePath) {
    // Kept outside the try, so an error from loading itself reaches the caller unchanged.
    nlohmann::json record = engine::Resources::Load(resourcePath);
    try {
        return FromJson(record);
    } catch (const std::invalid_argument& e) {
        throw engine::ResourceError(std::string(resourcePath),
                                    engine::Resources::FileOf(resourcePath),
                                    std::string("not a level record: ") + e.what());
    }
}
