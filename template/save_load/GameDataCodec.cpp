// The save record's binary and JSON codecs, generated here once for the
// whole program (GameData.h declares them extern).
#include "engine/serialization/RecordJson.h"
#include "engine/serialization/Serialization.h"
#include "template/save_load/GameData.h"

namespace engine::nrbf {
template std::vector<uint8_t> Encode<GameData>(const GameData&, std::string_view);
template std::shared_ptr<GameData> Decode<GameData>(std::span<const uint8_t>);
template nlohmann::ordered_json ToJson<GameData>(const GameData&);
template void FromJson<GameData>(const nlohmann::ordered_json&, GameData&, const std::string&);
} // namespace engine::nrbf
