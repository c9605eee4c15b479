/*
 * Keeps money and speed as plain values and position and rotation as shared sub-objects, which the
 * codecs reach through Fields. The default constructor is for new records, the EmptyTag one for
 * decoding.
 */
#pragma once
// The player record carried in every save.
#include "template/save_load/QuaternionDataType.h"
#include "template/save_load/Vector3DataType.h"

#include <cstdint>
#include <memory>

class PlayerData {
public:
    int32_t Money = 10000;
    // Null after the EmptyTag constructor, until something assigns it.
    std::shared_ptr<Vector3DataType> PlayerPosition;
    std::shared_ptr<QuaternionDataType> PlayerRotation;
    float PlayerSpeed = 3.5f;

    // Allocates both sub-objects, so a new record has no null members.
    PlayerData()
        : PlayerPosition(std::make_shared<Vector3DataType>(0.0f, 0.0f, 0.0f)),
          PlayerRotation(std::make_shared<QuaternionDataType>(0.0f, 0.0f, 0.0f, 0.0f)) {}
    // Without sub-objects; the decoder fills them in.
    explicit PlayerData(engine::nrbf::EmptyTag) {}

    static constexpr std::string_view ClassName = "PlayerData";
    static constexpr auto Fields() {
        using engine::nrbf::Field;
        return std::tuple{Field("Money", &PlayerData::Money),
                          Field("PlayerPosition", &PlayerData::PlayerPosition),
                          Field("PlayerRotation", &PlayerData::PlayerRotation),
                          Field("PlayerSpeed", &PlayerData::PlayerSpeed)};
    }
};
