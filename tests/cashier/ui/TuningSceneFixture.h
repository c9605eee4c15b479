#pragma once
// The real game scene with its tuning screen, on a fresh data directory, in
// the PLAYING state so that the settings button is on screen.
#include "cashier/content/CameraContent.h"
#include "cashier/scenes/GameScenes.h"
#include "cashier/scenes/TuningScreen.h"
#include "cashier/ui/SettingsPanelController.h"
#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineTestSupport.h"
#include "support/TempDataDir.h"
#include "template/devtools/SliderBinder.h"
#include "template/game_states/GameStateManager.h"
#include "template/save_load/GlobalVariables.h"

#include <gtest/gtest.h>

struct TuningScene : ::testing::Test {
    using GameStates = Quorlan::GameStatesFactory::GameStates;

    TempDataDir dataDir;
    engine::Engine e;

    void SetUp() override {
        scenes::ReloadCameraAssets(); // behaviour edits last for a run, not across tests
        GlobalVariables::StartingLevelFromSettingsPanel = 0;
        scenes::RegisterGameScenes(e);
        e.LoadSceneNow(scenes::kGameSceneIndex);
        Frames(2);
        GameStateManager::Instance->ChangeState(GameStates::PLAYING);
        Frames(1);
    }

    void Frames(int n) { e.StepFrames(n, enginetest::kFrame); }

    engine::Object* Find(std::string_view name) { return e.ActiveScene().Find(name); }
    engine::Object* Child(std::string_view parent, std::string_view name) {
        engine::Transform* t = Find(parent)->transform().Find(name);
        return t ? &t->gameObject() : nullptr;
    }
    SettingsPanelController* Controller() {
        return engine::FindObjectOfType<SettingsPanelController>(true);
    }
    GameStates State() { return GameStateManager::Instance->GetCurrentGameState(); }

    // A press and a release at the centre of the element's screen rectangle.
    void Click(engine::Object* element) {
        ASSERT_NE(element, nullptr);
        ASSERT_TRUE(element->ActiveInHierarchy()) << element->name << " is not on screen";
        const engine::Vector2 at = engine::RectTransform::Of(*element).ScreenRect().Center();
        e.GetInput().FeedPrimaryDown(at);
        Frames(1);
        e.GetInput().FeedPrimaryUp(at);
        Frames(1);
    }

    // The slider row `row` of a panel.
    SliderBinder* Row(std::string_view panel, std::string_view row) {
        engine::Object* o = Child(panel, row);
        return o ? o->GetComponent<SliderBinder>() : nullptr;
    }
};
