/*
 * Drives the tuning screen in the loaded game scene, mostly by simulated clicks, and checks three
 * things: the game state, which canvas or panel is active, and the values that sliders write to
 * the item data, price handler and preferences. TuningScene loads the scene and enters PLAYING
 * before its tests run. A panel fills its sliders during a frame, so tests step once after opening
 * one before they read a row. StartingLevelFromSettingsPanel is static and outlives each engine,
 * so the fixture clears it at the start and the test without the fixture that sets it clears it at
 * the end.
 */
#include "TuningSceneFixture.h"
#include "cashier/content/GameContent.h"
#include "cashier/gameplay/ProductPriceHandler.h"
#include "cashier/ui/InputFieldLevelNumber.h"
#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Text.h"
#include "template/levels/LevelManager.h"

using GameStates = Quorlan::GameStatesFactory::GameStates;

TEST_F(TuningScene, SettingsButtonOpensThePanelAndCloseReturnsToPlaying) {
    engine::Object* button = Find(scenes::kSettingsButtonName);
    ASSERT_NE(button, nullptr);
    // LevelManager holds its own reference to the button; it has to be the same object that a
    // search by name finds.
    EXPECT_EQ(LevelManager::Instance->SettingsButtonGO.Get(), button);

    Click(button);
    EXPECT_EQ(State(), GameStates::SETTINGS);
    EXPECT_FALSE(Find("GamePlayCanvas")->ActiveInHierarchy());
    EXPECT_TRUE(Find("SettingsPanel")->ActiveInHierarchy());

    Click(Child("SettingsPanel", "CloseButton"));
    EXPECT_EQ(State(), GameStates::PLAYING);
    EXPECT_TRUE(Find("GamePlayCanvas")->ActiveInHierarchy());
    EXPECT_FALSE(Find("SettingsPanel")->ActiveInHierarchy());
    EXPECT_EQ(e.ActiveScene().BuildIndex(), scenes::kGameSceneIndex); // no reload
}

// Starting from MAIN_MENU tells a fixed return to PLAYING apart from a return to the previous
// state, which the first test cannot do because it starts in PLAYING.
TEST_F(TuningScene, ClosingWithoutALevelChangeRequestsPlayingWhateverCameBefore) {
    GameStateManager::Instance->ChangeState(GameStates::MAIN_MENU);
    ASSERT_TRUE(scenes::OpenTuningPanel("settings"));
    EXPECT_EQ(State(), GameStates::SETTINGS);
    Controller()->OnSettingsButtonClosed();
    EXPECT_EQ(State(), GameStates::PLAYING);
}

// All five panels are visited in one settings session, so each pass relies on the previous Back
// click having made SettingsPanel active again. The trace names the panel in any failure inside
// the loop.
TEST_F(TuningScene, EachSubPanelOpensAloneAndItsBackButtonReturnsToSettings) {
    const struct {
        const char* button;
        const char* panel;
    } cases[] = {{"CameraButton", "CameraSettingsPanel"},
                 {"SpeedButton", "ControlSettingsCountPanel"},
                 {"AmountButton", "ControlSettingsAmountPanel"},
                 {"PointsButton", "ControlSettingsPointsPanel"},
                 {"PriceButton", "ControlSettingsPricePanel"}};
    Click(Find(scenes::kSettingsButtonName));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.panel);
        Click(Child("SettingsPanel", c.button));
        EXPECT_TRUE(Find(c.panel)->ActiveInHierarchy());
        EXPECT_FALSE(Find("SettingsPanel")->ActiveInHierarchy());
        Click(Child(c.panel, "BackButton"));
        EXPECT_FALSE(Find(c.panel)->ActiveInHierarchy());
        EXPECT_TRUE(Find("SettingsPanel")->ActiveInHierarchy());
    }
    // Moving between sub-panels is not a change of game state; only closing the settings leaves
    // SETTINGS.
    EXPECT_EQ(State(), GameStates::SETTINGS);
}

TEST_F(TuningScene, OpenTuningPanelKnowsTheSixNames) {
    EXPECT_FALSE(scenes::OpenTuningPanel("sound"));
    EXPECT_EQ(State(), GameStates::PLAYING); // nothing opened
    // Nothing is closed between names, so each call has to replace the panel before it. The checks
    // below look at what the last name left open, so they depend on the order of kTuningPanels.
    for (std::string_view name : scenes::kTuningPanels)
        EXPECT_TRUE(scenes::OpenTuningPanel(name)) << name;
    EXPECT_TRUE(Find("ControlSettingsPricePanel")->ActiveInHierarchy());
    EXPECT_FALSE(Find("SettingsPanel")->ActiveInHierarchy());
}

// Prices and multipliers keep their fraction, but start levels are integers: 7.9 is stored as 7
// while the label still shows the slider's own value, "07.90". The row numbers run one ahead of
// the fields, so "Multiplier 3" edits speedPriceMultiplier2.
TEST_F(TuningScene, UpgradeSlidersEditThePanelsUpgradeAndTruncateStartLevels) {
    ASSERT_TRUE(scenes::OpenTuningPanel("speed"));
    Frames(1); // the panel fills its sliders before its first frame
    ItemData& items = *GlobalVariables::GameData->itemData;
    SliderBinder* base = Row("ControlSettingsCountPanel", "Base Price");
    EXPECT_FLOAT_EQ(base->Slider()->Value(), 20);
    EXPECT_EQ(base->valueText->text, "20.00");

    base->Slider()->SetValue(31.5f);
    Row("ControlSettingsCountPanel", "Multiplier 3")->Slider()->SetValue(2.25f);
    Row("ControlSettingsCountPanel", "Third Start")->Slider()->SetValue(7.9f);
    EXPECT_FLOAT_EQ(items.speedBasePrice, 31.5f);
    EXPECT_FLOAT_EQ(items.speedPriceMultiplier2, 2.25f);
    EXPECT_EQ(items.thirdSpeedStart, 7);
    EXPECT_EQ(Row("ControlSettingsCountPanel", "Third Start")->valueText->text, "07.90");
    EXPECT_FLOAT_EQ(items.amountBasePrice, 20); // other upgrades untouched
}

// Amount and points are changed directly in the data and speed through its slider, so the reset
// has to restore values that the open panel does not show.
TEST_F(TuningScene, ResetInOneUpgradePanelRestoresAllThreeUpgrades) {
    ItemData& items = *GlobalVariables::GameData->itemData;
    items.amountBasePrice = 99;
    items.secondPointsStart = 3;
    items.pointsPriceMultiplier1 = 2.9f;
    ASSERT_TRUE(scenes::OpenTuningPanel("speed"));
    Frames(1);
    Row("ControlSettingsCountPanel", "Second Start")->Slider()->SetValue(40);

    Click(Child("ControlSettingsCountPanel", "ResetButton"));
    const ItemData defaults;
    // These literals pin the numbers a reset gives, so a deliberate change to a starting value has
    // to be made here too.
    EXPECT_FLOAT_EQ(items.speedBasePrice, 20);
    EXPECT_EQ(items.secondSpeedStart, 5);
    EXPECT_EQ(items.thirdSpeedStart, 7);
    EXPECT_FLOAT_EQ(items.amountBasePrice, 20);
    EXPECT_FLOAT_EQ(items.amountPriceMultiplier1, 1.3f);
    EXPECT_EQ(items.thirdAmountStart, 35);
    EXPECT_FLOAT_EQ(items.pointsBasePrice, 25);
    EXPECT_FLOAT_EQ(items.pointsPriceMultiplier1, 1.6f);
    EXPECT_EQ(items.secondPointsStart, 15);
    EXPECT_FLOAT_EQ(items.pointsPriceMultiplier2, defaults.pointsPriceMultiplier2);
    // The reset must also move the open panel's slider from 40 back to 5, or the row would
    // disagree with the data.
    EXPECT_FLOAT_EQ(Row("ControlSettingsCountPanel", "Second Start")->Slider()->Value(), 5);
}

TEST_F(TuningScene, PriceBandSlidersStoreWholePricesAndResetRestoresThem) {
    // The test adds its own handler and gives it a frame to start before the price panel opens and
    // reads the bands from it.
    auto* handler = engine::CreateObject("Prices")->AddComponent<ProductPriceHandler>();
    Frames(1);
    ASSERT_TRUE(scenes::OpenTuningPanel("price"));
    Frames(1);
    SliderBinder* cheapMax = Row("ControlSettingsPricePanel", "Cheap Max");
    EXPECT_FLOAT_EQ(cheapMax->Slider()->Value(), 150);
    cheapMax->Slider()->SetValue(180.7f);
    Row("ControlSettingsPricePanel", "Expensive Min")->Slider()->SetValue(2500.2f);
    EXPECT_EQ(handler->cheapMaxPrice, 180);
    EXPECT_EQ(handler->expensiveMinPrice, 2500);
    // The preference is already written when SetValue returns; no frame and no closing of the
    // panel is needed. The fraction is cut, not rounded: 180.7 gives 180.
    EXPECT_EQ(engine::Preferences::Shared().GetInt("cheapMaxPrice"), 180);

    Click(Child("ControlSettingsPricePanel", "ResetButton"));
    EXPECT_EQ(handler->cheapMaxPrice, 150);
    EXPECT_EQ(handler->expensiveMinPrice, 3000);
    EXPECT_FLOAT_EQ(cheapMax->Slider()->Value(), 150);
}

// The field is parsed on each text change, not on close. "12" is accepted and marks the scene for
// reload; adding "x" makes "12x", which is refused and leaves both the level and the mark as they
// were.
TEST_F(TuningScene, TypedLevelReloadsOnCloseAndBadTextLogsFormatError) {
    Click(Find(scenes::kSettingsButtonName));
    Click(Child("SettingsPanel", "LevelNumberField")); // focus
    e.GetInput().FeedText("12");
    Frames(1);
    EXPECT_EQ(GlobalVariables::StartingLevelFromSettingsPanel, 12);
    EXPECT_TRUE(Controller()->ReloadTheScene);

    engine::LogCapture log;
    e.GetInput().FeedText("x");
    Frames(1);
    EXPECT_TRUE(log.Contains("Format error"));
    EXPECT_EQ(GlobalVariables::StartingLevelFromSettingsPanel, 12); // the last accepted level
    EXPECT_TRUE(Controller()->ReloadTheScene);

    Click(Child("SettingsPanel", "CloseButton"));
    // The reload goes through the first scene of the build.
    EXPECT_EQ(e.ActiveScene().BuildIndex(), scenes::kStartupSceneIndex);
    e.StepSeconds(2.5, 1.0f / 60); // the start-up scene opens the game once the SDKs are ready
    EXPECT_EQ(e.ActiveScene().BuildIndex(), scenes::kGameSceneIndex);
    EXPECT_EQ(LevelManager::Instance->_levelNumber, 12); // the typed level was stored
    // Controller() searches again, so this reads the controller of the reloaded scene rather than
    // the one that was closed.
    EXPECT_FALSE(Controller()->ReloadTheScene);
}

// Surrounding spaces and a single sign are accepted, but the whole text must be one number, so
// "12x" and "1.5" give no level. 2147483647 is the largest int32_t; one more is refused rather
// than wrapped.
TEST(InputFieldLevelNumber, ParsesDecimalIntegersOnly) {
    const struct {
        const char* text;
        std::optional<int32_t> level;
    } cases[] = {
        {"12", 12},        {" 7 ", 7},  {"+3", 3},   {"-2", -2},  {"", {}},
        {"x", {}},         {"12x", {}}, {"1.5", {}}, {"+-1", {}}, {"2147483647", 2147483647},
        {"2147483648", {}}};
    for (const auto& c : cases)
        EXPECT_EQ(InputFieldLevelNumber::ParseLevelNumber(c.text), c.level) << c.text;
}

TEST(InputFieldLevelNumber, WithoutAPanelControllerLogsFormatErrorAndKeepsTheLevel) {
    engine::Engine e;
    GlobalVariables::StartingLevelFromSettingsPanel = 4;
    auto* field = engine::CreateObject("Field");
    field->AddComponent<engine::InputField>();
    auto* level = field->AddComponent<InputFieldLevelNumber>();
    e.Step(enginetest::kFrame);
    engine::LogCapture log;
    // "9" is a valid number, so the error here comes from the absent controller, and the level
    // must not be written before that is noticed.
    level->OnValueChanged("9");
    EXPECT_TRUE(log.Contains("Format error"));
    EXPECT_EQ(GlobalVariables::StartingLevelFromSettingsPanel, 4);
    GlobalVariables::StartingLevelFromSettingsPanel = 0;
}

TEST_F(TuningScene, ResetAllProgressStartsAFreshRecordAndReloadsTheGame) {
    GlobalVariables::GameData->points = 500;
    GlobalVariables::GameData->LevelNumber = 9;
    engine::Preferences::Shared().SetInt("speedindex", 3);
    Click(Find(scenes::kSettingsButtonName));
    Click(Child("SettingsPanel", "ResetGameButton"));
    // Click has already run two frames, so by now the stored preferences are cleared; the next
    // frame completes the wait for the reload.
    EXPECT_FALSE(engine::Preferences::Shared().HasKey("speedindex"));
    Frames(1);
    EXPECT_EQ(e.ActiveScene().Name(), scenes::kGameSceneName);
    // The reloaded scene read the fresh record from the file.
    EXPECT_FLOAT_EQ(GlobalVariables::GameData->points, 0);
    EXPECT_NE(GlobalVariables::GameData->LevelNumber, 9);
}

// The fixture would load the scene too early: the build type has to be set before the scene is
// built.
TEST(TuningScreen, ReleaseBuildsHideTheSettingsButton) {
    TempDataDir dataDir;
    engine::Engine e;
    scenes::GameContent& content = scenes::Content();
    const auto buildType = content.buildType;
    content.buildType = LevelManager::BuildTypes::RELEASE;
    scenes::RegisterGameScenes(e);
    e.LoadSceneNow(scenes::kGameSceneIndex);
    // Content() is shared by reference and outlives this test, so the build type is put back at
    // once, before an assertion could leave early.
    content.buildType = buildType;
    e.Step(enginetest::kFrame);
    GameStateManager::Instance->ChangeState(GameStates::PLAYING);
    e.Step(enginetest::kFrame);
    engine::Object* button = e.ActiveScene().Find(scenes::kSettingsButtonName);
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->ActiveInHierarchy());
    // An active canvas proves that the button itself is hidden, not merely its parent.
    EXPECT_TRUE(e.ActiveScene().Find("GamePlayCanvas")->ActiveInHierarchy());
}
