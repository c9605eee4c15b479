/*
 * Builds a small working level in code and offers helpers to drive and observe it. The constructor
 * sets the global game data and haptics first, then creates the state machine, points, money,
 * pool, cashier and spawner, wires them through the controller and steps one frame. A test then
 * usually calls StartPaying, feeds a finger with Touch and steps the engine, reading results from
 * the pool's children, the cashier's trigger log and the state. The globals are shared by the
 * whole process, so the destructor resets them for the next test.
 */
#pragma once
// One counter of the game scene, built from code: the state machine, points,
// payment progress with the money values 1.0, 2.0, … per level, the pool with
// a template per kind, and an environment holding the spawner and the cashier.
// Frames are 1/64 s, so interval sums are exact.
#include "cashier/economy/Label.h"
#include "cashier/economy/PointsManager.h"
#include "cashier/gameplay/Cashier.h"
#include "cashier/gameplay/GameController.h"
#include "cashier/gameplay/MoneyManager.h"
#include "cashier/gameplay/PoolManager.h"
#include "cashier/gameplay/Spawner.h"
#include "cashier/gameplay/VibrationManager.h"
#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/RecordingHaptics.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "template/game_states/GameStateController.h"
#include "template/game_states/GameStateManager.h"
#include "template/game_states/InputManager.h"
#include "template/levels/LevelManager.h"
#include "template/save_load/GlobalVariables.h"

#include <gtest/gtest.h>

// The component pointers below are plain references into the engine's objects. The fixture never
// deletes them, and they are of no use once the engine is gone.
struct LevelFixture : ::testing::Test {
    // Shared with the global haptics slot, so the recorded ticks can still be counted here through
    // SoftTicks.
    std::shared_ptr<engine::RecordingHaptics> haptics =
        std::make_shared<engine::RecordingHaptics>();
    // A power of two is exact in binary: 16 frames are exactly 0.25 s and 48 exactly 0.75 s, with
    // no rounding to blur which frame an event falls on.
    static constexpr float Frame = 1.0f / 64.0f;
    using GameStates = Quorlan::GameStatesFactory::GameStates;

    // Being a member, it exists before the constructor body creates the first object and is
    // destroyed after the destructor body has run.
    engine::Engine engine;
    Quorlan::GameStatesFactory::GameStateController* states = nullptr;
    PointsManager* points = nullptr;
    MoneyManager* money = nullptr;
    GameController* controller = nullptr;
    PoolManager* pool = nullptr;
    Spawner* spawner = nullptr;
    Cashier* cashier = nullptr;
    // Counts every notification since the subscription, including any from the first frame.
    // Compare it with a value saved earlier in the test, not with zero.
    int stateChanges = 0;

    LevelFixture() {
        // Draws repeat whatever ran before: where pieces land decides whether they touch.
        engine.GetRandom().Seed(1);
        // Game data and haptics are in place before the first component is added, so any component
        // that reads them while being set up finds the ones of this test.
        GlobalVariables::GameData = std::make_shared<GameData>(CameraTuning{});
        engine::Haptics::SetCurrent(haptics);
        engine::CreateObject("Vibration")->AddComponent<VibrationManager>();
        auto* hub = engine::CreateObject("StateMachine");
        states = hub->AddComponent<Quorlan::GameStatesFactory::GameStateController>();
        states->GameStateData =
            std::make_shared<Quorlan::GameStatesFactory::GameStateDataScriptable>();
        states->OnGameStateChange.Subscribe([this](GameStates) { ++stateChanges; });
        hub->AddComponent<GameStateManager>();
        hub->AddComponent<InputManager>();
        hub->AddComponent<LevelManager>();
        points = engine::CreateObject("Points")->AddComponent<PointsManager>();
        money = engine::CreateObject("Money")->AddComponent<MoneyManager>();
        money->cashSpentInfo = engine::CreateObject("CashSpent")->AddComponent<engine::Text>();
        money->fillBar = engine::CreateObject("FillBar")->AddComponent<engine::Image>();
        // Entry k is worth k + 1: level 0 pays 1.0 a piece, level 1 pays 2.0 and level 24 pays
        // 25.0. Tests can therefore work out the number of pieces by hand.
        for (int k = 0; k < 25; ++k)
            money->moneyVal.push_back(static_cast<float>(k + 1));
        controller = engine::CreateObject("GameController")->AddComponent<GameController>();
        controller->spawnInfo = engine::CreateObject("SpawnInfo")->AddComponent<engine::Text>();
        BuildPool();
        auto* env = engine::CreateObject("Env1");
        auto* cashierObject = engine::CreateObject("Cashier", &env->transform());
        cashierObject->AddComponent<engine::Animator>();
        cashier = cashierObject->AddComponent<Cashier>();
        auto* spawnerObject = engine::CreateObject("Spawner", &env->transform());
        // Switched off before the component is added, so the spawner does not run during the first
        // frame. StartPaying leaves it active.
        spawnerObject->SetActive(false);
        spawner = spawnerObject->AddComponent<Spawner>();
        spawner->cashier = cashier;
        controller->Init(nullptr, spawner, nullptr, nullptr);
        points->SetPointAddition(0, 10);
        engine.Step(Frame); // starts: MAIN_MENU
    }
    // Runs while the engine and its objects still exist, since members are destroyed after this
    // body.
    ~LevelFixture() override {
        GlobalVariables::GameData.reset();
        engine::Haptics::SetCurrent(nullptr);
    }

    // A reference to the live log, so later steps show up in it. Calling back() on it needs at
    // least one trigger to have fired.
    const std::vector<std::string>& Triggers() const { return cashier->Anim()->TriggerLog(); }
    int SoftTicks() const { return haptics->Count(engine::HapticType::LightImpact); }

    // The templates hang under an inactive parent, so none of them is active in the scene. The
    // sweeper must be created first: it is child 0 of the pool, which is why HandedOut subtracts
    // one and the first piece is child 1.
    void BuildPool() {
        auto* templates = engine::CreateObject("Templates");
        templates->SetActive(false);
        auto* poolObject = engine::CreateObject("Pool");
        engine::CreateObject("Sweeper", &poolObject->transform());
        auto* stock = engine::CreateObject("Stock");
        // Away from the origin on purpose: a piece moved from the stock to the pool can then be
        // seen to keep its world position of x = 5.
        stock->transform().SetLocalPosition({5, 0, 0});
        pool = poolObject->AddComponent<PoolManager>();
        pool->smallCoinPrefab = engine::CreateObject("SmallCoin", &templates->transform());
        pool->mediumCoinPrefab = engine::CreateObject("MediumCoin", &templates->transform());
        pool->bigCoinPrefab = engine::CreateObject("BigCoin", &templates->transform());
        pool->dollarPrefab = engine::CreateObject("Dollar", &templates->transform());
        pool->coinParent = &stock->transform();
        pool->dollarParent = &stock->transform();
    }

    // Arms the spawner at a money level and opens the purchase of a product.
    void StartPaying(int price, int moneyLevel = 0, int spawnAtHold = 2) {
        // Money level and spawn value are set first, so both are in force when the product
        // selection opens the purchase.
        money->InitMoneyIndex(moneyLevel);
        controller->SetSpawnValue(spawnAtHold);
        controller->OnProductSelected(price);
    }

    // Includes pieces a test takes directly with GetItem, not just those the spawner drops.
    int HandedOut() const { return pool->transform().ChildCount() - 1; }
    GameStates State() const { return states->GameStateData->CurrentGameState; }
    // Queues the input without stepping, so the test decides which frame sees it. Release must use
    // the same finger number, 0.
    void Touch() { engine.GetInput().FeedFingerDown(0, {100, 100}); }
    void Release() { engine.GetInput().FeedFingerUp(0, {100, 100}); }
    // Frames until the next burst, counted; -1 when none comes within `limit`.
    int FramesToNextBurst(int limit = 200) {
        // Any change in the count ends the wait, so a burst of several pieces counts once. Called
        // again right after a burst, it gives the gap between two bursts: 16 means 0.25 s. The
        // default limit of 200 frames is 3.125 s.
        const int before = HandedOut();
        for (int i = 1; i <= limit; ++i) {
            engine.Step(Frame);
            if (HandedOut() != before) return i;
        }
        return -1;
    }
};
