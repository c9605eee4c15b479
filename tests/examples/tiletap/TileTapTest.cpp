// The tap game played headless as a player would, with the real start-up and
// game scenes and its stored levels: taps go to the screen points of the tiles.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "examples/tiletap/TapBoard.h"
#include "examples/tiletap/TapProgress.h"
#include "examples/tiletap/TapScenes.h"
#include "support/TempDataDir.h"
#include "template/game_states/GameStateManager.h"
#include "template/levels/LevelData.h"
#include "template/levels/LevelManager.h"
#include "template/levels/TileGrid.h"
#include "template/levels/Tiles.h"
#include "template/save_load/DataManager.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using Quorlan::GameStatesFactory::GameStates;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// One run of the program: a new engine on the same data directory, as the
// developer's build or as the player's (whose missing developer keys cannot
// hide a listener built too late).
struct TapRun {
    engine::LogCapture log;
    engine::Engine engine;

    explicit TapRun(bool development) {
        tiletap::UseTapAssets();
        tiletap::RegisterTapScenes(engine, {.development = development});
        engine.LoadSceneNow(0);
        for (int i = 0; i < 600 && engine.ActiveScene().Name() != "GameScene"; ++i)
            engine.Step(kFrame);
        engine.Step(kFrame); // the game scene's start hooks
    }

    std::vector<std::string> Errors() const {
        std::vector<std::string> errors;
        for (const engine::LogLine& line : log.Lines())
            if (line.level == engine::LogLevel::Error) errors.push_back(line.text);
        return errors;
    }

    GameStates State() { return GameStateManager::Instance->GetCurrentGameState(); }
    int Level() { return LevelManager::Instance->_levelNumber; }
    tiletap::TapBoard& Board() { return *engine.FindObjectOfType<tiletap::TapBoard>(); }

    void TapAt(engine::Vector2 screen) {
        engine.GetInput().FeedPrimaryDown(screen);
        engine.Step(kFrame);
        engine.GetInput().FeedPrimaryUp(screen);
        engine.Step(kFrame);
    }
    void Tap(const Tiles& tile) {
        const engine::Vector3 p =
            engine::Camera::Main()->WorldToScreenPoint(tile.transform().Position());
        TapAt({p.x, p.y});
    }

    // Taps every tile that is not a car once, then each car until it is gone.
    // Returns the taps spent.
    int ClearLevel() {
        int taps = 0;
        for (Tiles* tile : Board().LevelTiles()) {
            if (tile->TileType == Tiles::TileTypes::Car) continue;
            Tap(*tile);
            ++taps;
            EXPECT_EQ(State(), GameStates::PLAYING) << "a tap off the cars ends nothing";
        }
        for (Tiles* tile : Board().LevelTiles())
            while (tile->TileType == Tiles::TileTypes::Car && taps < 1000) {
                Tap(*tile);
                ++taps;
            }
        return taps;
    }
};

// Cars in a stored level, and the taps they take (two for a locked one).
std::pair<int, int> CarsAndTaps(int level) {
    tiletap::UseTapAssets();
    const LevelData data = LevelData::Load(LevelData::ResourcePath(std::to_string(level)));
    int cars = 0, taps = 0;
    for (std::string_view code : TileGrid::Split(data.LevelCodeNames, TileGrid::kSeparator)) {
        const auto name = Tiles::ParseCodeName(code);
        if (!name || name->tileType != static_cast<int>(Tiles::TileTypes::Car)) continue;
        ++cars;
        taps += name->hasLocked ? 2 : 1;
    }
    return {cars, taps};
}

} // namespace

class TileTap : public ::testing::TestWithParam<bool> {};
INSTANTIATE_TEST_SUITE_P(Builds, TileTap, ::testing::Values(true, false),
                         [](const auto& build) { return build.param ? "Development" : "Release"; });

TEST_P(TileTap, PlaysThroughThreeLevelsAndSavesEachStep) {
    TempDataDir data;
    TapRun run(GetParam());
    EXPECT_EQ(run.Errors(), std::vector<std::string>{}) << "the scenes are assembled in order";
    int spent = 0;
    for (int level = 1; level <= 3; ++level) {
        SCOPED_TRACE(level);
        ASSERT_EQ(run.State(), GameStates::MAIN_MENU);
        ASSERT_EQ(run.Level(), level);
        const auto [cars, carTaps] = CarsAndTaps(level);
        ASSERT_GT(cars, 0);
        EXPECT_EQ(run.Board().CarsLeft(), cars) << "the level shown is the stored one";

        run.TapAt({540, 960}); // anywhere starts play
        ASSERT_EQ(run.State(), GameStates::PLAYING);
        run.TapAt({5, 5}); // off the board: no tap on a tile
        const int taps = run.ClearLevel();
        EXPECT_EQ(run.Board().CarsLeft(), 0);
        EXPECT_EQ(run.State(), GameStates::LEVEL_COMPLETE);
        const int others = static_cast<int>(run.Board().LevelTiles().size()) - cars;
        EXPECT_EQ(taps, others + carTaps);
        EXPECT_EQ(run.Board().taps, taps);
        spent += taps;
        EXPECT_EQ(tiletap::TapProgress::Instance->record->LevelNumber, level + 1);
        EXPECT_EQ(tiletap::TapProgress::Instance->record->TotalTaps, spent);

        run.TapAt({540, 960}); // on to the next level: the game scene is loaded again
        run.engine.Step(kFrame);
    }
    EXPECT_EQ(run.Level(), 4);
    EXPECT_EQ(run.State(), GameStates::MAIN_MENU);
}

TEST_P(TileTap, TheSaveSurvivesARestartAndADamagedOneStartsAfresh) {
    TempDataDir data;
    int taps = 0;
    {
        TapRun first(GetParam());
        first.TapAt({540, 960});
        taps = first.ClearLevel();
        ASSERT_EQ(first.State(), GameStates::LEVEL_COMPLETE);
    }
    {
        TapRun second(GetParam());
        EXPECT_EQ(second.Level(), 2);
        EXPECT_EQ(tiletap::TapProgress::Instance->record->TotalTaps, taps);
        EXPECT_EQ(second.Board().CarsLeft(), CarsAndTaps(2).first) << "level 2 is shown";
    }
    const auto file =
        Quorlan::SaveLoadManager::DataManager::PathFor(tiletap::TapProgress::kFileName);
    std::ofstream(file, std::ios::binary) << "not a save file";
    TapRun third(GetParam());
    EXPECT_EQ(third.Level(), 1);
    EXPECT_EQ(tiletap::TapProgress::Instance->record->TotalTaps, 0);
    ASSERT_EQ(third.Errors().size(), 1u);
    EXPECT_NE(third.Errors()[0].find("Record keeper TapProgress: TileTap cannot be read, starting "
                                     "afresh"),
              std::string::npos)
        << third.Errors()[0];
    // The damaged file is kept beside the fresh one, not written over.
    std::vector<std::string> aside;
    for (const auto& entry : std::filesystem::directory_iterator(data.Path()))
        if (entry.path().filename().string().starts_with("TileTap.qrln.damaged-"))
            aside.push_back(entry.path().string());
    ASSERT_EQ(aside.size(), 1u);
    std::ifstream kept(aside[0], std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "not a save file");
}
