/*
 * Cases derive from this fixture, ask for states through the manager and read the result from the
 * controller's data asset or from which screens are active. SetUp only builds the objects; a case
 * calls Frame before it expects the scene to be running.
 */
#pragma once
// A minimal game scene: the state controller with its data asset, the state
// manager, the level manager and the four screen listeners.
#include "engine/core/Engine.h"
#include "template/game_states/GameStateController.h"
#include "template/game_states/GameStateManager.h"
#include "template/game_states/LevelComplete.h"
#include "template/game_states/LevelFail.h"
#include "template/game_states/MainMenu.h"
#include "template/game_states/Playing.h"
#include "template/levels/LevelManager.h"
#include "template/levels/LogManager.h"

#include <gtest/gtest.h>

using Quorlan::GameStatesFactory::GameStateController;
using Quorlan::GameStatesFactory::GameStateDataScriptable;
using Quorlan::GameStatesFactory::GameStateDependency;
using Quorlan::GameStatesFactory::GameStates;

struct StateMachineFixture : ::testing::Test {
    // First member, so it is destroyed last. The pointers below refer to objects created through
    // the engine and are not deleted here.
    engine::Engine engine;
    GameStateController* controller = nullptr;
    engine::Object* mainMenu = nullptr;
    engine::Object* playing = nullptr;
    engine::Object* complete = nullptr;
    engine::Object* fail = nullptr;

    void SetUp() override {
        // The screens start before the state manager, so they hear its first MAIN_MENU.
        mainMenu = Screen<MainMenu>("MainMenu");
        playing = Screen<Playing>("Playing");
        complete = Screen<LevelComplete>("LevelComplete");
        fail = Screen<LevelFail>("LevelFail");
        auto* hub = engine::CreateObject("StateMachine");
        controller = hub->AddComponent<GameStateController>();
        // The asset holds the current and previous state, and Current dereferences it without a
        // check, so it must be assigned before any case reads it.
        controller->GameStateData = std::make_shared<GameStateDataScriptable>();
        hub->AddComponent<GameStateManager>();
        hub->AddComponent<LevelManager>();
        hub->AddComponent<LogManager>();
    }

    // Returns the object rather than the component, since cases look at whether the object is
    // active.
    template <class T> engine::Object* Screen(const char* name) {
        auto* o = engine::CreateObject(name);
        o->AddComponent<T>();
        return o;
    }

    void Frame() { engine.Step(1.0f / 60.0f); }
    void Request(GameStates s) { GameStateManager::Instance->ChangeState(s); }
    GameStates Current() { return controller->GameStateData->CurrentGameState; }
};
