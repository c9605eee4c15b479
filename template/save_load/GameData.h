#pragma once
// The save record: everything the game keeps between runs.
#include "template/save_load/CameraTuning.h"
#include "template/save_load/ItemData.h"
#include "template/save_load/LevelNumberRecord.h"
#include "template/save_load/PlayerData.h"
#include "template/save_load/SettingsData.h"

#include "engine/serialization/Record.h"

#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class GameData : public LevelNumberRecord {
public:
    std::shared_ptr<SettingsData> Settings;
    std::shared_ptr<PlayerData> Player;
    std::shared_ptr<ItemData> itemData;
    int32_t LevelNumber = 0; // counted from 1; 0: not yet set
    float points = 0.0f;

    // The highest level number kept; play stays there instead of overflowing.
    static constexpr int32_t MaxLevelNumber = 999'999'999;

    GameData(float freeCameraCameraMoveFactor, float freeCameraMoveFactor,
             const glm::vec3& freeCameraPositionOffset, const glm::vec3& freeCameraAngles,
             float freeCameraSpeed, const glm::vec3& targetCameraPosOffset,
             const glm::vec3& targetCameraLookOffset, float targetCameraFollowSpeed,
             float targeteCameraLookSpeed);
    explicit GameData(const CameraTuning& camera);
    // Without sub-objects; the decoder fills them in.
    explicit GameData(engine::nrbf::EmptyTag) {}

    int32_t StoredLevelNumber() const override { return LevelNumber; }
    void StoreLevelNumber(int32_t levelNumber) override { LevelNumber = levelNumber; }

    static constexpr std::string_view ClassName = "GameData";
    static constexpr auto Fields() {
        using engine::nrbf::Field;
        return std::tuple{
            Field("Settings", &GameData::Settings), Field("Player", &GameData::Player),
            Field("itemData", &GameData::itemData), Field("LevelNumber", &GameData::LevelNumber),
            Field("points", &GameData::points)};
    }
};

// The record's codecs, binary and JSON, are generated once (GameDataCodec.cpp):
// every file that saves, loads or prints the record links to them.
namespace engine::nrbf {
template <Record R> std::vector<uint8_t> Encode(const R& root, std::string_view libraryName);
template <Record R> std::shared_ptr<R> Decode(std::span<const uint8_t> bytes);
template <Record R> nlohmann::ordered_json ToJson(const R& record);
template <Record R>
void FromJson(const nlohmann::ordered_json& json, R& record, const std::string& path);

extern template std::vector<uint8_t> Encode<GameData>(const GameData&, std::string_view);
extern template std::shared_ptr<GameData> Decode<GameData>(std::span<const uint8_t>);
extern template nlohmann::ordered_json ToJson<GameData>(const GameData&);
extern template void FromJson<GameData>(const nlohmann::ordered_json&, GameData&,
                                        const std::string&);
} // namespace engine::nrbf
