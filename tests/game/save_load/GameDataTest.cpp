/*
 * Checks the values a new save record starts with, and that the starting money survives encoding
 * and decoding.
 */
#include "engine/serialization/Serialization.h"
#include "game/save_load/GameData.h"
#include "game/save_load/SaveLibrary.h"

#include <gtest/gtest.h>

TEST(GameData, FreshRecordHasTheDefaults) {
    const GameData data(CameraTuning{});
    EXPECT_EQ(data.LevelNumber, 0);
    EXPECT_EQ(data.points, 0.0f);
    EXPECT_TRUE(data.Settings->Sounds);
    EXPECT_TRUE(data.Settings->Vibration);
    EXPECT_EQ(data.Settings->CameraMoveMin, 10.0f);
    EXPECT_EQ(data.Settings->CameraMoveMax, 50.0f);
    EXPECT_EQ(data.Player->Money, 10000);
    EXPECT_EQ(data.Player->PlayerSpeed, 3.5f);
    // All four components are zero, which is not the identity rotation, whose w is 1.
    EXPECT_EQ(*data.Player->PlayerRotation, QuaternionDataType(0, 0, 0, 0));
    EXPECT_FALSE(data.Settings->RemoteLevelOrder.has_value());
    // The level order is still empty here, so encoding must cope with an absent text.
    auto bytes = engine::nrbf::Encode(data, kSaveLibraryName);
    auto back = engine::nrbf::Decode<GameData>(bytes);
    EXPECT_EQ(back->Player->Money, 10000);
}
