#pragma once
// The harness's player record: a list of items and a map keyed by those very
// item objects (keys compare by identity, so shared items must stay shared).
#include "template/save_load/harness/ItemBase.h"

#include <memory>
#include <utility>
#include <vector>

namespace Quorlan::SaveLoadManager {

class PlayerData {
public:
    int32_t Health = 0;
    float Speed = 0.0f;
    std::vector<std::shared_ptr<ItemBase>> PlayerItems;
    std::vector<std::pair<std::shared_ptr<ItemBase>, float>> ItemPrices; // in insertion order

    static constexpr std::string_view ClassName = "Quorlan.SaveLoadManager.PlayerData";
    static constexpr auto Fields() {
        using engine::nrbf::Field;
        return std::tuple{Field("Health", &PlayerData::Health), Field("Speed", &PlayerData::Speed),
                          Field("PlayerItems", &PlayerData::PlayerItems),
                          Field("ItemPrices", &PlayerData::ItemPrices)};
    }
};

} // namespace Quorlan::SaveLoadManager
