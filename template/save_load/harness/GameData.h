#pragma once
// The harness's record: richer than the game's (a list and two maps), and a
// class of its own, so that the game reading it starts afresh.
#include "template/save_load/harness/PlayerData.h"

#include <string>

namespace Quorlan::SaveLoadManager {

class GameData {
public:
    int32_t CurrentLevel = 0;
    std::shared_ptr<Quorlan::SaveLoadManager::PlayerData> PlayerData;
    std::vector<std::pair<std::string, float>> ItemPrices; // in insertion order

    static constexpr std::string_view ClassName = "Quorlan.SaveLoadManager.GameData";
    static constexpr auto Fields() {
        using engine::nrbf::Field;
        return std::tuple{Field("CurrentLevel", &GameData::CurrentLevel),
                          Field("PlayerData", &GameData::PlayerData),
                          Field("ItemPrices", &GameData::ItemPrices)};
    }
};

} // namespace Quorlan::SaveLoadManager
