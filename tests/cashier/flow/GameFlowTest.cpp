/*
 * Runs the registered start-up and game scenes and checks what they do to the SDKs, the saved
 * record and the level list. Most tests begin with StartGame, then work through the scene's
 * singletons and step the engine. SDK calls are read back from the analytics log, which grows
 * during a test, so checks take the last entry or compare counts. Scene changes are requested
 * first and carried out in later steps. A few tests stop at the start-up scene, or build a
 * LevelManager by hand.
 */
#include "GameFlowFixture.h"

#include "cashier/gameplay/GameController.h"
#include "cashier/ui/UIManager.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/PublisherSdk.h"
#include "engine/platform/SocialSdk.h"
#include "engine/platform/StandInSocialSdk.h"
#include "engine/render/DeveloperOverlay.h"
#include "template/game_states/InputManager.h"
#include "template/save_load/GlobalVariables.h"
#include "template/startup/EventManager.h"
#include "template/startup/SdkManager.h"

using Quorlan::GameStatesFactory::GameStates;

TEST_F(GameFlowFixture, StartGameSendsStartForBothAnalyticsSdksEvenWithVibrationOff) {
    StartGame();
    ASSERT_TRUE(EventManager::Instance);
    // Switched off before the start, so a start event that depended on the vibration would be
    // missing below. The two SDKs number a start differently: status 1 in the primary, type 0 in
    // the secondary.
    GlobalVariables::GameData->Settings->Vibration = false;
    InputManager::instance->StartGame();
    EXPECT_EQ(haptics->Calls().size(), 0u);
    auto primary = Operations("primary-analytics", "progression-event");
    auto secondary = Operations("secondary-analytics", "progression-event");
    ASSERT_EQ(primary.size(), 1u);
    ASSERT_EQ(secondary.size(), 1u);
    EXPECT_EQ(primary[0]["name"], "Level 1");
    EXPECT_EQ(secondary[0]["name"], "Level 1");
    EXPECT_EQ(primary[0]["arguments"]["status"], 1);
    EXPECT_EQ(secondary[0]["arguments"]["type"], 0);
}

TEST_F(GameFlowFixture, FailEventValuesForBothSdks) {
    StartGame();
    LevelManager::Instance->_levelNumber = 7;
    // A fail is status 3 for the primary SDK and type 2 for the secondary. The number also goes
    // into the text "Level 7", which the secondary receives as its stage.
    EventManager::Instance->SendProgressionEvent(EventManager::ProgressionTypes::FAIL, 7);
    auto primary = Operations("primary-analytics", "progression-event").back();
    auto secondary = Operations("secondary-analytics", "progression-event").back();
    EXPECT_EQ(primary["arguments"]["status"], 3);
    EXPECT_EQ(primary["arguments"]["progression"], "Level 7");
    EXPECT_EQ(secondary["arguments"]["type"], 2);
    EXPECT_EQ(secondary["arguments"]["environment"], "Level");
    EXPECT_EQ(secondary["arguments"]["stage"], "Level 7");
    // The level becomes part of the event name, and 5 arrives as the value of the secondary SDK's
    // event.
    EventManager::Instance->SendCustomEvent("spend", 1000, 5);
    EXPECT_EQ(Operations("primary-analytics", "design-event").back()["name"], "spend - Level 1000");
    auto custom = Operations("secondary-analytics", "custom-event");
    ASSERT_EQ(custom.size(), 1u);
    EXPECT_EQ(custom[0]["name"], "spend - Level 1000");
    EXPECT_EQ(custom[0]["arguments"]["value"], 5.0);
}

TEST_F(GameFlowFixture, EachAnalyticsSwitchGatesItsOwnSdk) {
    StartGame();
    EventManager& events = *EventManager::Instance;
    struct Case {
        bool primary, secondary;
    } cases[] = {{true, false}, {false, true}, {false, false}};
    for (auto c : cases) {
        events.UsePrimaryAnalytics = c.primary;
        events.UseSecondaryAnalytics = c.secondary;
        // The log keeps the entries of earlier rounds, so each round counts from here. A switch
        // adds 0 or 1 to the expected count: primary on and secondary off gives one more design
        // event and no custom event.
        const auto design = Operations("primary-analytics", "design-event").size();
        const auto custom = Operations("secondary-analytics", "custom-event").size();
        const auto first = Operations("primary-analytics", "progression-event").size();
        const auto second = Operations("secondary-analytics", "progression-event").size();
        events.SendCustomEvent("spend", 2, 1);
        events.SendProgressionEvent(EventManager::ProgressionTypes::COMPLETE, 2);
        EXPECT_EQ(Operations("primary-analytics", "design-event").size(), design + c.primary);
        EXPECT_EQ(Operations("secondary-analytics", "custom-event").size(), custom + c.secondary);
        EXPECT_EQ(Operations("primary-analytics", "progression-event").size(), first + c.primary);
        EXPECT_EQ(Operations("secondary-analytics", "progression-event").size(),
                  second + c.secondary);
    }
}

TEST_F(GameFlowFixture, NextLevelSavesBeforeTheReloadAndTheNewSceneReportsItsStart) {
    StartGame();
    LevelManager::Instance->_levelNumber = 4;
    // Raises 4 to 5 and puts it in GameData at once, before the frames below carry out the reload.
    // The reloaded scene then reports level 5 as started.
    LevelManager::Instance->NextLevel();
    EXPECT_EQ(GlobalVariables::GameData->LevelNumber, 5);
    engine.StepFrames(2, kFrame); // the reload reads the file again
    EXPECT_EQ(LevelManager::Instance->_levelNumber, 5);
    EXPECT_EQ(Operations("publisher", "level-started").back()["arguments"]["level"], 5);
}

TEST_F(GameFlowFixture, AFreshRecordTakesTheStartingLevelNumber) {
    StartGame();
    EXPECT_EQ(GlobalVariables::GameData->LevelNumber, 1);
    EXPECT_EQ(LevelManager::Instance->_levelNumber, 1);
    EXPECT_EQ(Operations("publisher", "level-started").back()["arguments"]["level"], 1);
}

TEST_F(GameFlowFixture, ManualJumpWrapsOverTheWholeListAndSavesNothing) {
    StartGame();
    LevelManager& manager = *LevelManager::Instance;
    const int count = static_cast<int>(manager.levels.size());
    ASSERT_GT(count, 2);
    manager.RepeatStartingLevel = 2; // the repeat rule would give position 3
    auto file = dataDir.Path() / "GameData.qrln";
    auto written = std::filesystem::last_write_time(file);
    // The manual jump is a plain remainder: level count + 2 gives (count + 1) % count = 1, the
    // second level. The unchanged write time and a stored number still at 1 show that the jump is
    // not saved.
    manager.LoadLevelManually(count + 2);
    EXPECT_EQ(manager._levelNumber, count + 2);
    EXPECT_EQ(manager._levelIndex, 1);
    EXPECT_EQ(manager.Level.Get(), manager.levels[1].Get());
    for (int i = 0; i < count; ++i)
        EXPECT_EQ(manager.levels[i]->ActiveSelf(), i == 1) << i;
    EXPECT_TRUE(GameStateManager::Instance->CheckGameState(GameStates::PLAYING));
    EXPECT_EQ(GlobalVariables::GameData->LevelNumber, 1);
    EXPECT_EQ(std::filesystem::last_write_time(file), written);
}

TEST_F(GameFlowFixture, ManualJumpFromTheSettingsPanelSavesAndStartsAgainFromStartUp) {
    StartGame();
    GlobalVariables::StartingLevelFromSettingsPanel = 7;
    // The level comes from the settings panel's global, 7, and not from the argument. The global
    // is cleared right after the call, so the 7 found after the restart must have come from the
    // file.
    LevelManager::Instance->LoadLevelManually(-1);
    GlobalVariables::StartingLevelFromSettingsPanel = 0;
    engine.Step(kFrame);
    EXPECT_EQ(engine.ActiveScene().BuildIndex(), scenes::kStartupSceneIndex);
    // The start-up scene is already active, so it is only stepped here and not loaded again. 600
    // frames are ten seconds, well beyond its wait of about two.
    for (int i = 0; i < 600 && !InGameScene(); ++i)
        engine.Step(kFrame);
    ASSERT_TRUE(InGameScene());
    engine.Step(kFrame);
    EXPECT_EQ(LevelManager::Instance->_levelNumber, 7) << "read back from the file";
}

TEST_F(GameFlowFixture, AWonLevelIsReportedCompleteWithItsNumber) {
    StartGame();
    LevelManager::Instance->_levelNumber = 3;
    // A product is chosen before the win, as in play. Completing twice logs one event, and the
    // level number stays 3: winning does not advance it, NextLevel does.
    GameController::instance->OnProductSelected(10);
    GameController::instance->OnGameCompleted();
    GameController::instance->OnGameCompleted(); // reported once
    auto completed = Operations("publisher", "level-completed");
    ASSERT_EQ(completed.size(), 1u);
    EXPECT_EQ(completed[0]["arguments"]["level"], 3);
    EXPECT_EQ(completed[0]["arguments"]["callback"], false);
    EXPECT_TRUE(completed[0]["arguments"]["text"].is_null());
    EXPECT_EQ(LevelManager::Instance->_levelNumber, 3);
}

TEST_F(GameFlowFixture, BuildTypeShowsOrHidesTheThreeDeveloperObjects) {
    StartGame();
    LevelManager& manager = *LevelManager::Instance;
    using Kind = engine::DeveloperOverlay::Kind;
    // Release comes first, so the objects must be hidden and then shown again by the same manager.
    // The overlay's wanted flags are checked as well for the two kinds it draws itself.
    for (auto type : {LevelManager::BuildTypes::RELEASE, LevelManager::BuildTypes::DEVELOPMENT}) {
        const bool shown = type == LevelManager::BuildTypes::DEVELOPMENT;
        manager.BuildType = type;
        manager.ChangeBuildType();
        for (auto* o : {manager.FpsCounterGO.Get(), manager.DebugConsoleGO.Get(),
                        manager.SettingsButtonGO.Get()}) {
            ASSERT_NE(o, nullptr);
            EXPECT_EQ(o->ActiveSelf(), shown) << o->name;
        }
        EXPECT_EQ(engine::DeveloperOverlay::Wanted(Kind::FrameRateCounter), shown);
        EXPECT_EQ(engine::DeveloperOverlay::Wanted(Kind::DebugConsole), shown);
    }
}

TEST_F(GameFlowFixture, RetryTouchesNoFile) {
    StartGame();
    InputManager::instance->StartGame();
    auto file = dataDir.Path() / "GameData.qrln";
    auto before = std::filesystem::last_write_time(file);
    // The size is compared along with the time, as a rewrite within one tick of the file clock
    // would leave the time equal.
    auto bytes = std::filesystem::file_size(file);
    LevelManager::Instance->RetryLevel();
    engine.StepFrames(5, kFrame);
    EXPECT_EQ(std::filesystem::last_write_time(file), before);
    EXPECT_EQ(std::filesystem::file_size(file), bytes);
    EXPECT_TRUE(GameStateManager::Instance->CheckGameState(GameStates::PLAYING));
}

TEST_F(GameFlowFixture, CompleteScreenShowsSixAndAHalfGameSecondsAfterTheWin) {
    StartGame();
    InputManager::instance->StartGame();
    auto* ui = engine.FindObjectOfType<UIManager>();
    ui->OnWinButtonClicked();
    EXPECT_EQ(haptics->Count(engine::HapticType::Success), 1);
    engine::Object* complete = ui->StageCompleteCanvas.Get();
    EXPECT_FALSE(complete->ActiveSelf());
    EXPECT_FALSE(ui->GamePlayCanvas->ActiveSelf());
    engine::Time::SetTimeScale(0.5f); // slowed game time makes the wait longer in real time
    // At half speed 6.5 game seconds take 13 real ones. 12.9 s make 6.45, still short; the further
    // 0.2 s make 6.55 and the screen appears.
    engine.StepSeconds(12.9, 0.1f);
    EXPECT_FALSE(complete->ActiveSelf());
    engine.StepSeconds(0.2, 0.1f);
    EXPECT_TRUE(complete->ActiveSelf());
    engine::Time::SetTimeScale(1);
}

TEST_F(GameFlowFixture, TwoReadyNotificationsLoadTheGameSceneOnce) {
    int loads = 0;
    // Takes the place of the game scene under the same name and index, so a load is counted and
    // builds nothing.
    engine.RegisterScene(
        {scenes::kGameSceneName, scenes::kGameSceneIndex, [&](engine::Scene&) { ++loads; }});
    engine.LoadSceneNow(scenes::kStartupSceneIndex);
    // Kept alive past the first switch, so that only its own flag stops a second one.
    engine.DontDestroyOnLoad(engine.FindObjectOfType<SdkManager>()->gameObject());
    engine.StepSeconds(1.0, kFrame);
    // Arrives one second into the wait of two. The three seconds after it pass the end of both the
    // first wait and one begun here, so a second load would be counted.
    engine::PublisherSdk::Current().Initialize(); // reports ready a second time
    engine.StepSeconds(3.0, kFrame);
    EXPECT_EQ(loads, 1);
}

TEST_F(GameFlowFixture, StartUpCallsTheSdksInOrderAndOpensTheGameSceneTwoSecondsAfterReady) {
    int loads = 0;
    engine.RegisterScene(
        {scenes::kGameSceneName, scenes::kGameSceneIndex, [&](engine::Scene&) { ++loads; }});
    engine.LoadSceneNow(scenes::kStartupSceneIndex);
    std::vector<std::string> calls;
    for (auto& l : AnalyticsLines())
        calls.push_back(l["sdk"].get<std::string>() + " " + l["operation"].get<std::string>());
    EXPECT_EQ(calls, (std::vector<std::string>{
                         "secondary-analytics initialize", "primary-analytics initialize",
                         "social initialize", "social activate-app",
                         "social set-advertiser-tracking-enabled",
                         "social set-auto-log-app-events-enabled", "publisher add-ready-listener",
                         "publisher initialize"}));
    engine.StepSeconds(1.9, kFrame); // the stand-in was ready as soon as it was initialised
    EXPECT_EQ(loads, 0);
    engine.StepSeconds(0.2, kFrame);
    EXPECT_EQ(loads, 1);
}

TEST_F(GameFlowFixture, SocialSdkFailureIsLoggedAndTrackingIsStillSwitchedOn) {
    struct Case {
        bool fails;
        const char* line;
        int activations;
    } cases[] = {{false, "Social SDK initialisation succeeded", 1},
                 {true, "Social SDK initialisation failed", 0}};
    for (auto c : cases) {
        social = std::make_shared<engine::StandInSocialSdk>();
        social->SetInitializationFails(c.fails);
        // Must be set before the scene loads, since the start-up calls the current SDK. Each case
        // gets a new one, so its activation count starts at 0. A failure skips the activation but
        // not the two tracking switches.
        engine::SocialSdk::SetCurrent(social);
        engine::LogCapture log;
        engine.LoadSceneNow(scenes::kStartupSceneIndex);
        EXPECT_TRUE(log.Contains(c.line)) << c.line;
        EXPECT_EQ(social->ActivationCount(), c.activations) << c.line;
        EXPECT_TRUE(social->AdvertiserTrackingEnabled()) << c.line;
        EXPECT_TRUE(social->AutoLogAppEventsEnabled()) << c.line;
    }
}

TEST(LevelIndex, RepeatRule) {
    engine::Engine e;
    auto* manager = engine::CreateObject("m")->AddComponent<LevelManager>();
    for (int i = 0; i < 5; ++i) {
        auto* level = engine::CreateObject("level" + std::to_string(i));
        level->SetActive(false);
        manager->levels.push_back(level);
    }
    struct Case {
        // Levels 1 to 5 map to positions 0 to 4. Beyond the list, positions from the repeat start
        // onwards cycle: with a start of 2, level 9 gives 2 + (9 - 6) % 3 = 2. Level 0, and a
        // start of 5 that leaves nothing to repeat, have no position.
        int repeat, level, position;
    } cases[] = {{2, 1, 0}, {2, 5, 4}, {2, 6, 2},  {2, 7, 3},  {2, 8, 4},
                 {2, 9, 2}, {0, 6, 0}, {0, 11, 0}, {2, 0, -1}, {5, 6, -1}};
    for (auto& c : cases) {
        manager->RepeatStartingLevel = c.repeat;
        manager->SetLevelIndex(c.level);
        if (c.position < 0) {
            // Without a position LoadLevel must leave every level hidden, not fall back to one of
            // them.
            manager->LoadLevel();
            int shown = 0;
            for (auto& l : manager->levels)
                shown += l->ActiveSelf();
            EXPECT_EQ(shown, 0) << c.level;
        } else {
            EXPECT_EQ(manager->_levelIndex, c.position) << c.repeat << " " << c.level;
        }
    }
    manager->RepeatStartingLevel = 3;
    manager->levels.clear();
    manager->SetLevelIndex(3); // an empty list divides by nothing
    EXPECT_EQ(manager->_levelIndex, -1);
}

TEST_F(GameFlowFixture, NextLevelAtTheTopStaysThereInsteadOfWrapping) {
    StartGame();
    // NextLevel keeps the number at the limit, and the two frames take it through the reload, so
    // the stored value has to be accepted again there.
    LevelManager::Instance->_levelNumber = GameData::MaxLevelNumber;
    LevelManager::Instance->NextLevel();
    engine.StepFrames(2, kFrame);
    EXPECT_EQ(LevelManager::Instance->_levelNumber, GameData::MaxLevelNumber);
    EXPECT_GE(LevelManager::Instance->_levelIndex, 0); // a level is shown
}

namespace {

// A social SDK whose initialisation ends only when the test says so.
class LateSocialSdk : public engine::SocialSdk {
public:
    bool IsInitialized() const override { return initialized_; }
    // Keeps the handler and returns without calling it, so the caller carries on with the SDK
    // still uninitialised. The hide handler is ignored.
    void Initialize(InitCompleteHandler onInitComplete, HideHandler) override {
        pending_ = std::move(onInitComplete);
    }
    void ActivateApp() override { ++activations; }
    void SetAdvertiserTrackingEnabled(bool enabled) override { tracking = enabled; }
    void SetAutoLogAppEventsEnabled(bool enabled) override { autoLog = enabled; }

    void Answer(bool succeeded) {
        // Set before the handler runs, because the handler is given no result and has to ask
        // IsInitialized.
        initialized_ = succeeded;
        // Emptying pending_ first means a handler runs once: a second Answer finds nothing to
        // call.
        if (auto handler = std::exchange(pending_, nullptr)) handler();
    }
    int activations = 0;
    bool tracking = false;
    bool autoLog = false;

private:
    bool initialized_ = false;
    InitCompleteHandler pending_;
};

} // namespace

TEST_F(GameFlowFixture, ASocialSdkAnswerAfterTheStartUpSceneHasGoneIsStillActedOn) {
    for (bool succeeded : {true, false}) {
        auto social = std::make_shared<LateSocialSdk>();
        engine::SocialSdk::SetCurrent(social);
        // Reaching the game scene with the answer still pending also shows that the start-up does
        // not wait for the social SDK. The handler must therefore not rely on the SdkManager that
        // registered it.
        StartGame(); // the start-up scene and its SdkManager are gone
        // Opened after the start, so the line found below was logged by the late answer.
        engine::LogCapture log;
        social->Answer(succeeded);
        EXPECT_EQ(social->activations, succeeded ? 1 : 0);
        EXPECT_TRUE(social->tracking);
        EXPECT_TRUE(social->autoLog);
        EXPECT_TRUE(log.Contains(succeeded ? "Social SDK initialisation succeeded"
                                           : "Social SDK initialisation failed"));
        engine::SocialSdk::SetCurrent(nullptr);
    }
}
