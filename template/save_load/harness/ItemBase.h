#pragma once
// An item of the save-system harness's richer record.
#include "engine/serialization/Record.h"

#include <cstdint>
#include <string>

namespace Quorlan::SaveLoadManager {

class ItemBase {
public:
    std::string Name;
    int32_t Value = 0;

    static constexpr std::string_view ClassName = "Quorlan.SaveLoadManager.ItemBase";
    static constexpr auto Fields() {
        using engine::nrbf::Field;
        return std::tuple{Field("Name", &ItemBase::Name), Field("Value", &ItemBase::Value)};
    }
};

} // namespace Quorlan::SaveLoadManager
