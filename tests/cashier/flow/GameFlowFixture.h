#pragma once
// The real start-up and game scenes in a fresh data directory, with the
// analytics log kept there and haptics recorded.
#include "cashier/scenes/GameScenes.h"
#include "engine/core/Engine.h"
#include "engine/platform/AnalyticsLog.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/RecordingHaptics.h"
#include "engine/platform/StandInSocialSdk.h"
#include "support/TempDataDir.h"
#include "template/game_states/GameStateManager.h"
#include "template/levels/LevelManager.h"

#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

struct GameFlowFixture : ::testing::Test {
    TempDataDir dataDir;
    std::shared_ptr<engine::RecordingHaptics> haptics =
        std::make_shared<engine::RecordingHaptics>();
    std::shared_ptr<engine::StandInSocialSdk> social = std::make_shared<engine::StandInSocialSdk>();
    engine::Engine engine;
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        engine::AnalyticsLog::SetDirectory(dataDir.Path());
        engine::Haptics::SetCurrent(haptics);
        engine::SocialSdk::SetCurrent(social); // not yet initialised, as in a new run
        scenes::RegisterGameScenes(engine);
    }
    void TearDown() override {
        engine::Haptics::SetCurrent(nullptr);
        engine::SocialSdk::SetCurrent(nullptr);
        engine::AnalyticsLog::SetDirectory({});
    }

    // Runs the start-up scene until the game scene has started.
    void StartGame() {
        engine.LoadSceneNow(scenes::kStartupSceneIndex);
        for (int i = 0; i < 600 && !InGameScene(); ++i)
            engine.Step(kFrame);
        ASSERT_TRUE(InGameScene());
        engine.Step(kFrame); // the game scene's first frame: start hooks
    }
    bool InGameScene() { return engine.ActiveScene().Name() == scenes::kGameSceneName; }

    std::vector<nlohmann::json> AnalyticsLines() {
        std::vector<nlohmann::json> lines;
        std::ifstream in(engine::AnalyticsLog::FilePath());
        for (std::string line; std::getline(in, line);)
            lines.push_back(nlohmann::json::parse(line));
        return lines;
    }
    std::vector<nlohmann::json> Operations(const std::string& sdk, const std::string& operation) {
        std::vector<nlohmann::json> found;
        for (auto& l : AnalyticsLines())
            if (l["sdk"] == sdk && l["operation"] == operation) found.push_back(l);
        return found;
    }
};
