// The two resets of the save controller, on the real game scene.
#include "GameSceneFixture.h"

#include "cashier/economy/ConvertText.h"
#include "cashier/economy/Label.h"
#include "cashier/economy/PointsManager.h"
#include "cashier/gameplay/MoneyManager.h"
#include "engine/platform/Preferences.h"
#include "template/save_load/SaveLoadController.h"

namespace {

using Type = UpgradeItem::ItemType;

// Both resets are reached through the SaveLoadController singleton, so a scene has to be launched
// before Save() is called. The cases start from the same played state, reset it, and compare the
// live objects and the saved record with what is expected.
struct ProgressResetTest : GameSceneFixture {
    SaveLoadController& Save() { return *SaveLoadController::Instance.Get(); }
    // Level 4 reached, 500 points, two of each upgrade bought.
    void PlayAWhile() {
        Launch();
        // Enough points for the six purchases. What is left over depends on the prices, so the
        // count is set to a fixed 500 afterwards.
        GlobalVariables::GameData->points = 5000;
        // An item starts at level 1, so two clicks bring it to "LVL 3".
        for (Type t : {Type::Speed, Type::Amount, Type::Points})
            for (int i = 0; i < 2; ++i)
                scenes::UpgradeButton(t)->OnButtonClick();
        GlobalVariables::GameData->points = 500;
        GlobalVariables::GameData->LevelNumber = 4;
        // The save has to come before the second Launch, which takes level 4 from the stored
        // record.
        Save().SaveGameData();
        Launch();
        // A fatal assertion in a helper leaves just the helper; the calling test still runs on.
        ASSERT_EQ(LevelManager::Instance->_levelNumber, 4);
        ASSERT_EQ(Label::Get(scenes::UpgradeButton(Type::Amount)->lvlText), "LVL 3");
    }
    void ReloadAfterReset() {
        engine->Step(Frame); // the reset's load happens at the end of the frame
        engine->Step(Frame);
    }
};

TEST_F(ProgressResetTest, GameResetKeepsPointsAndShowsEveryItemAtItsBase) {
    PlayAWhile();
    Save().ResetGame();
    ReloadAfterReset();
    EXPECT_EQ(LevelManager::Instance->_levelNumber, 1);
    EXPECT_EQ(GlobalVariables::GameData->LevelNumber, 1);
    EXPECT_FLOAT_EQ(GlobalVariables::GameData->points, 500);
    const ItemData& d = *GlobalVariables::GameData->itemData;
    // Indexed by the ItemType value below, so the order here must stay Speed, Amount, Points.
    const float base[] = {d.speedBasePrice, d.amountBasePrice, d.pointsBasePrice};
    for (Type t : {Type::Speed, Type::Amount, Type::Points}) {
        UpgradeItem* item = scenes::UpgradeButton(t);
        EXPECT_EQ(Label::Get(item->lvlText), "LVL 1") << item->TypeName();
        EXPECT_EQ(Label::Get(item->priceText.textMesh), ConvertText(base[static_cast<int>(t)]))
            << item->TypeName();
    }
    EXPECT_EQ(MoneyManager::instance->MoneyValIndex(), 0);
    EXPECT_FLOAT_EQ(PointsManager::instance->waitTime, 0.5f);
}

TEST_F(ProgressResetTest, GameResetWithNoItemsStillResetsTheLevelSavesAndReloads) {
    PlayAWhile();
    Save().items.clear();
    Save().ResetGame();
    ReloadAfterReset();
    EXPECT_EQ(LevelManager::Instance->_levelNumber, 1);
    EXPECT_EQ(LevelManager::Instance->_levelIndex, 0);
    EXPECT_EQ(Label::Get(scenes::UpgradeButton(Type::Amount)->lvlText), "LVL 3")
        << "items not listed keep their levels";
    Launch(); // a new run reads the saved level
    EXPECT_EQ(LevelManager::Instance->_levelNumber, 1);
}

TEST_F(ProgressResetTest, FullResetGivesTheDefaultCameraValuesZeroPointsAndNoPreferences) {
    PlayAWhile();
    SettingsData& s = *GlobalVariables::GameData->Settings;
    // Moved away from the factory value, so that finding the factory value later proves the reset
    // wrote it.
    s.FreeCameraPositionOffset = std::make_shared<Vector3DataType>(9.0f, 8.0f, 7.0f);
    // Copied by value before the reset, because s refers into the record being reset; the record
    // is fetched again afterwards as fresh.
    const glm::vec3 factory = s.FreeCameraPositionOffsetDefault->GetVector3();
    // Without this key beforehand, its absence after the reset would prove nothing.
    ASSERT_TRUE(engine::Preferences::Shared().HasKey("Amountindex"));
    engine::Preferences::Shared().SetInt("vibrateVal", 1);
    Save().ResetAllProgress();
    const GameData& fresh = *GlobalVariables::GameData;
    EXPECT_EQ(fresh.Settings->FreeCameraPositionOffset->GetVector3(), factory);
    EXPECT_EQ(fresh.points, 0.0f);
    // The full reset leaves 0 here, while the game reset above leaves 1.
    EXPECT_EQ(fresh.LevelNumber, 0);
    for (const char* key :
         {"Amountindex", "Speedprice", "noOfMoney", "vibrateVal", "cheapMinPrice"})
        EXPECT_FALSE(engine::Preferences::Shared().HasKey(key)) << key;
    Launch(); // the file holds the fresh record
    EXPECT_EQ(GlobalVariables::GameData->points, 0.0f);
    EXPECT_EQ(GlobalVariables::GameData->Settings->FreeCameraPositionOffset->GetVector3(), factory);
}

} // namespace
