/*
 * Checks the saved-game record as data and as bytes: its defaults, the keyed item prices, and two
 * round trips, one through the binary save format and one through JSON. Encode writes an object
 * graph under the save library's name, Decode rebuilds it, and Decoder exposes the raw records.
 * Several tests compare encoded bytes instead of fields, which covers the complete record and also
 * works for NaN. Camera supplies the tuning values that a new record copies into its settings.
 */
#include "template/save_load/GameData.h"
#include "engine/serialization/RecordJson.h"
#include "engine/serialization/Serialization.h"
#include "template/save_load/SaveLibrary.h"

#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <set>

using namespace engine::nrbf;

namespace {
// Each number has an exact binary form, so the float checks can use plain equality; the scalars
// differ from one another, so a mixed-up argument shows.
CameraTuning Camera() {
    return {1.25f,       2.5f,         {1, -2, 3.75f}, {30, 45, 0}, 6.125f,
            {0, 5, -10}, {0, 1.5f, 2}, 7.5f,           8.25f};
}
} // namespace

TEST(GameData, FreshRecordHasTheDefaults) {
    const GameData data(Camera());
    EXPECT_EQ(data.LevelNumber, 0);
    EXPECT_EQ(data.points, 0.0f);
    const SettingsData& s = *data.Settings;
    EXPECT_TRUE(s.Sounds);
    EXPECT_TRUE(s.Vibration);
    EXPECT_EQ(s.CameraMoveMin, 10.0f);
    EXPECT_EQ(s.CameraMoveMax, 50.0f);
    EXPECT_FALSE(s.RemoteLevelOrder.has_value());
    EXPECT_EQ(data.Player->Money, 10000);
    EXPECT_EQ(data.Player->PlayerSpeed, 3.5f);
    EXPECT_EQ(*data.Player->PlayerPosition, Vector3DataType(0, 0, 0));
    // All four parts are zero, which is not the identity rotation (that has w = 1).
    EXPECT_EQ(*data.Player->PlayerRotation, QuaternionDataType(0, 0, 0, 0));
    // Camera arguments land in both the current value and its default.
    EXPECT_EQ(s.FreeCameraCameraMoveFactor, 1.25f);
    EXPECT_EQ(s.FreeCameraCameraMoveFactorDefault, 1.25f);
    EXPECT_EQ(s.FreeCameraMoveFactorDefault, 2.5f);
    EXPECT_EQ(*s.FreeCameraPositionOffsetDefault, Vector3DataType(1, -2, 3.75f));
    EXPECT_EQ(*s.FreeCameraAngles, Vector3DataType(30, 45, 0));
    EXPECT_EQ(s.FreeCameraSpeedDefault, 6.125f);
    EXPECT_EQ(*s.TargetCameraPosOffsetDefault, Vector3DataType(0, 5, -10));
    EXPECT_EQ(*s.TargetCameraLookOffset, Vector3DataType(0, 1.5f, 2));
    EXPECT_EQ(s.TargetCameraFollowSpeedDefault, 7.5f);
    EXPECT_EQ(s.TargetCameraLookSpeed, 8.25f);
    EXPECT_EQ(s.TargetCameraLookSpeedDefault, 8.25f);
}

TEST(GameData, CurrentAndDefaultVectorsAreSeparateObjects) {
    GameData data(Camera());
    // Setting X to 99 must leave the default at 1; a vector shared by the two fields would change
    // both.
    data.Settings->FreeCameraPositionOffset->X = 99.0f;
    EXPECT_EQ(data.Settings->FreeCameraPositionOffsetDefault->X, 1.0f);
    const GameData other(Camera());
    EXPECT_NE(other.Settings.get(), data.Settings.get());
}

TEST(ItemData, AccessorsSelectByExactKey) {
    ItemData item;
    EXPECT_EQ(item.GetBasePrice("points"), 25.0f);
    // Keys are case-sensitive, and an unknown one reads as 0.
    EXPECT_EQ(item.GetBasePrice("Speed"), 0.0f);
    EXPECT_EQ(item.GetSecondMultiplier("speed"), 1.1f);
    EXPECT_EQ(item.GetThirdMultiplier("amount"), 1.4f);
    EXPECT_EQ(item.GetSecondPriceStart("amount"), 20);
    EXPECT_EQ(item.GetThirdPriceStart("points"), 28);
    // An unknown key is ignored on writing: the three starts checked below keep 7, 35 and 28.
    item.SetThirdPriceStart("coins", 3);
    EXPECT_EQ(item.thirdSpeedStart, 7);
    EXPECT_EQ(item.thirdAmountStart, 35);
    EXPECT_EQ(item.thirdPointsStart, 28);
    // First, second and third map to the field names without a suffix, with 1 and with 2.
    item.SetFirstPriceMultplier("amount", 2.0f);
    item.SetSecondPriceMultplier("points", 3.0f);
    item.SetThirdPriceMultplier("speed", 4.0f);
    item.SetBasePrice("speed", 5.0f);
    item.SetSecondPriceStart("speed", 6);
    EXPECT_EQ(item.amountPriceMultiplier, 2.0f);
    EXPECT_EQ(item.pointsPriceMultiplier1, 3.0f);
    EXPECT_EQ(item.speedPriceMultiplier2, 4.0f);
    EXPECT_EQ(item.speedBasePrice, 5.0f);
    EXPECT_EQ(item.secondSpeedStart, 6);
}

TEST(ItemData, ResetRestoresTheEighteenDefaults) {
    ItemData item;
    // Comparing encodings also covers the fields this test does not touch.
    const auto fresh = Encode(item, kSaveLibraryName);
    item.SetFirstPriceMultplier("speed", 9.0f);
    item.SetThirdPriceMultplier("points", 9.0f);
    item.SetThirdPriceStart("amount", 99);
    item.pointsBasePrice = 1.0f;
    item.Reset();
    EXPECT_EQ(Encode(item, kSaveLibraryName), fresh);
}

TEST(GameData, FileCarriesTheRecordSequenceOfTheSaveFormat) {
    const auto bytes = Encode(GameData(Camera()), kSaveLibraryName);
    const Graph graph = Decoder::Decode(bytes);
    // Four data classes, eight settings vectors, and the player's position and rotation: 4 + 8 + 2
    // = 14.
    ASSERT_EQ(graph.ObjectCount(), 14u); // ids 1 and 3 to 15; 2 is the library
    const char* classes[] = {"GameData",        "SettingsData",      "PlayerData",
                             "ItemData",        "Vector3DataType",   "Vector3DataType",
                             "Vector3DataType", "Vector3DataType",   "Vector3DataType",
                             "Vector3DataType", "Vector3DataType",   "Vector3DataType",
                             "Vector3DataType", "QuaternionDataType"};
    // Ids 1, then 3..15 (2 is the library), written in id order.
    size_t previous = 0;
    for (int32_t id = 1, i = 0; id <= 15; ++id) {
        if (id == 2) continue;
        const Object* object = graph.Find(id);
        ASSERT_TRUE(object) << id;
        EXPECT_EQ(graph.ClassOf(*object).name, classes[i++]) << id;
        EXPECT_GT(object->offset, previous);
        previous = object->offset;
        // In NRBF a class is described in full at its first object (record type 5); later objects
        // refer back to that description (type 1). Ids 1 and 3 to 6 introduce five classes, 7 to
        // 14 are further vectors, and 15 is the first quaternion.
        const bool firstOfClass = id <= 6 || id == 15;
        EXPECT_EQ(bytes[object->offset], firstOfClass ? 5 : 1) << id;
    }
    // Type 11 is NRBF's closing MessageEnd record.
    EXPECT_EQ(bytes.back(), 11);
    // Fixed-size fields: every default record has the same length.
    GameData other(CameraTuning{});
    other.LevelNumber = 12345;
    // Holds while RemoteLevelOrder is absent in both; a text there would add its own length.
    EXPECT_EQ(Encode(other, kSaveLibraryName).size(), bytes.size());
}

TEST(GameData, SaveAndLoadCompareEqualWithEightDistinctVectors) {
    GameData data(Camera());
    data.LevelNumber = 3;
    data.points = 17.25f;
    data.Settings->FreeCameraAngles->Y = -7.0f;
    const auto bytes = Encode(data, kSaveLibraryName);
    const auto back = Decode<GameData>(bytes);
    EXPECT_EQ(Encode(*back, kSaveLibraryName), bytes);
    const SettingsData& s = *back->Settings;
    // A set of addresses merges duplicates, so a size of 8 means no two of these fields share a
    // vector after loading.
    const std::set<const void*> vectors{
        s.FreeCameraPositionOffset.get(), s.FreeCameraPositionOffsetDefault.get(),
        s.FreeCameraAngles.get(),         s.FreeCameraAnglesDefault.get(),
        s.TargetCameraPosOffset.get(),    s.TargetCameraPosOffsetDefault.get(),
        s.TargetCameraLookOffset.get(),   s.TargetCameraLookOffsetDefault.get()};
    EXPECT_EQ(vectors.size(), 8u);
    EXPECT_EQ(s.FreeCameraAngles->Y, -7.0f);
}

// What `cashier save dump` prints, `cashier save write` turns back into the
// very same bytes: also for the floats and texts JSON has no plain form for.
TEST(GameData, JsonFormKeepsEveryFloatAndTextBitForBit) {
    GameData data(Camera());
    // The cast keeps the exact bits, which a NaN needs: its sign and payload matter here, and ==
    // cannot compare them.
    const auto bits = [](uint32_t b) { return std::bit_cast<float>(b); };
    data.points = std::numeric_limits<float>::quiet_NaN();
    data.Settings->CameraMoveMin = std::numeric_limits<float>::infinity();
    data.Settings->CameraMoveMax = -std::numeric_limits<float>::infinity();
    data.Settings->FreeCameraSpeed = bits(0xFFC00000u);     // negative NaN
    data.Settings->FreeCameraAngles->X = bits(0x7F800001u); // signalling NaN
    data.Settings->FreeCameraAngles->Y = -0.0f;
    data.Settings->FreeCameraAngles->Z = bits(1u); // the smallest subnormal
    data.itemData->speedBasePrice = std::numeric_limits<float>::max();
    // The explicit length 5 counts the 3, the comma, the 1 and two bytes that are not valid UTF-8:
    // FF never occurs in it, and C3 lacks its second byte.
    data.Settings->RemoteLevelOrder = std::string("3,1\xFF\xC3", 5); // not UTF-8
    const auto bytes = Encode(data, kSaveLibraryName);

    const std::string text = ToJson(*Decode<GameData>(bytes)).dump(2);
    // The ordinary quiet NaN prints as plain NaN; the negative one carries its bits, as in
    // NaN:0xFFC00000, so that it comes back unchanged.
    EXPECT_NE(text.find("\"points\": \"NaN\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"CameraMoveMin\": \"Infinity\""), std::string::npos);
    EXPECT_NE(text.find("\"FreeCameraSpeed\": \"NaN:0xFFC00000\""), std::string::npos);
    GameData back{CameraTuning{}};
    FromJson(nlohmann::ordered_json::parse(text), back, "GameData");
    EXPECT_EQ(Encode(back, kSaveLibraryName), bytes);

    // Refused in turn: the wrong case; 0x3F800000, which is the number 1 and not a NaN; 0x7FC0000,
    // with seven digits instead of eight; and 3g, which is not hexadecimal.
    for (const char* bad : {R"({"points": "nan"})", R"({"points": "NaN:0x3F800000"})",
                            R"({"points": "NaN:0x7FC0000"})", R"({"Settings": {"RemoteLevelOrder":
                                {"bytes": "3g"}}})"})
        EXPECT_THROW(FromJson(nlohmann::ordered_json::parse(bad), back, "GameData"),
                     std::runtime_error)
            << bad;
}
