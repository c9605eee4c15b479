#pragma once
// The real game scene, as the game builds it from its content, in a fresh data
// directory; frames of 1/60 s and a finger that taps and holds like a player.
#include "cashier/gameplay/GameController.h"
#include "cashier/gameplay/PoolManager.h"
#include "cashier/scenes/GameScenes.h"
#include "cashier/scenes/GameplayQueries.h"
#include "engine/core/Engine.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/RecordingHaptics.h"
#include "support/TempDataDir.h"
#include "template/levels/LevelManager.h"
#include "template/save_load/GlobalVariables.h"

#include <gtest/gtest.h>
#include <memory>

struct GameSceneFixture : ::testing::Test {
    static constexpr float Frame = 1.0f / 60.0f;
    static constexpr engine::Vector2 HoldPoint{540, 800}; // over the counter, clear of buttons

    TempDataDir dataDir;
    std::shared_ptr<engine::RecordingHaptics> haptics =
        std::make_shared<engine::RecordingHaptics>();
    std::unique_ptr<engine::Engine> engine;

    GameSceneFixture() { engine::Haptics::SetCurrent(haptics); }
    ~GameSceneFixture() override {
        engine.reset();
        engine::Haptics::SetCurrent(nullptr);
        GlobalVariables::GameData.reset();
    }

    // A new engine each time, as a new run of the application.
    void Launch() {
        engine.reset();
        engine = std::make_unique<engine::Engine>();
        engine::Random::Global().Seed(5);
        scenes::RegisterGameScenes(*engine);
        engine->LoadSceneNow(scenes::kGameSceneIndex);
        engine->Step(Frame);
    }

    engine::Input& In() { return engine->GetInput(); }
    // Steps until the condition holds; false after `seconds` without it.
    template <class F> bool StepUntil(F&& done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            if (done()) return true;
            engine->Step(Frame);
        }
        return done();
    }
    void Tap(engine::Vector2 at) {
        In().FeedFingerDown(0, at);
        engine->Step(Frame);
        In().FeedFingerUp(0, at);
        engine->Step(Frame);
    }
    // Waits for the row, then taps the product; false when it cannot.
    bool ChooseProduct(int index) {
        if (!StepUntil(scenes::ProductRowSelectable, 3)) return false;
        auto at = scenes::ProductScreenPoint(index);
        if (!at) return false;
        Tap(*at);
        return !scenes::ProductRowSelectable();
    }
    int PiecesDropped() const {
        PoolManager* pool = PoolManager::instance.Get();
        return pool ? pool->transform().ChildCount() - 1 : 0;
    }
    float Points() const { return GlobalVariables::GameData->points; }
};
