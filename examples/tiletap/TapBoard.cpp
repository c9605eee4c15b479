/*
 * Turns each new touch into one action chosen by the game state, looking the tiles up afresh from
 * the level manager's current level instead of keeping them. Update passes touches to Tap, which
 * finds the tile, changes it through SendAway and then counts the cars left; zero asks the state
 * machine for LEVEL_COMPLETE. The callback for that state logs the tap count, tells the level
 * manager and has the record keeper store the result.
 */
#include "examples/tiletap/TapBoard.h"

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "examples/tiletap/TapProgress.h"
#include "template/game_states/GameStateManager.h"
#include "template/game_states/InputManager.h"
#include "template/levels/LevelManager.h"
#include "template/levels/LogManager.h"
#include "template/levels/TileGrid.h"
#include "template/levels/TileGridShape.h"
#include "template/levels/Tiles.h"

using Quorlan::GameStatesFactory::GameStates;

namespace tiletap {

std::vector<Tiles*> TapBoard::LevelTiles() const {
    const LevelManager* levels = LevelManager::Instance.Get();
    engine::Object* level = levels ? levels->Level.Get() : nullptr;
    if (!level || !level->ActiveInHierarchy()) return {};
    return level->GetComponentsInChildren<Tiles>();
}

// Gives 0 as well when no active level is found, since LevelTiles is then empty.
int TapBoard::CarsLeft() const {
    int cars = 0;
    for (const Tiles* tile : LevelTiles())
        cars += tile->TileType == Tiles::TileTypes::Car;
    return cars;
}

Tiles* TapBoard::TileAt(engine::Vector2 screen) const {
    const engine::Camera* camera = engine::Camera::Main();
    const LevelManager* levels = LevelManager::Instance.Get();
    engine::Object* level = levels ? levels->Level.Get() : nullptr;
    if (!camera || !level || !level->ActiveInHierarchy()) return nullptr;
    const auto* grid = level->GetComponentInChildren<TileGridShape>();
    return grid ? TileGrid::TileUnder(grid->gameObject(), *camera, screen) : nullptr;
}

void TapBoard::Update() {
    // Acting on Began alone makes a held or dragged finger one tap.
    for (const engine::Touch& touch : engine::Engine::Current().GetInput().Touches())
        if (touch.phase == engine::TouchPhase::Began) Tap(touch.position);
}

void TapBoard::Tap(engine::Vector2 screen) {
    GameStateManager* states = GameStateManager::Instance.Get();
    if (!states) return;
    // A tap on a button (the developer's) is the button's alone.
    if (InputManager* input = InputManager::instance.Get(); input && input->IsPointerOverUIObject())
        return;
    switch (states->GetCurrentGameState()) {
    case GameStates::MAIN_MENU:
        if (InputManager* input = InputManager::instance.Get()) input->StartGame();
        return;
    case GameStates::PLAYING:
        // A tile without a car still adds to taps; a point off the board does not.
        if (Tiles* tile = TileAt(screen)) {
            ++taps;
            if (tile->TileType == Tiles::TileTypes::Car) SendAway(*tile);
        }
        if (CarsLeft() == 0) states->ChangeState(GameStates::LEVEL_COMPLETE);
        return;
    case GameStates::LEVEL_COMPLETE:
        if (LevelManager* levels = LevelManager::Instance.Get()) levels->NextLevel();
        return;
    default:
        return;
    }
}

void TapBoard::SendAway(Tiles& car) {
    // The unlocking tap leaves TileType at Car, so with one locked car CarsLeft stays 1 after the
    // first tap and reaches 0 after the second.
    if (car.HasLocked) {
        car.HasLocked = false;
        car.SetTile();
        return;
    }
    car.TileType = Tiles::TileTypes::Inside;
    car.SetTile();
}

void TapBoard::OnStateChangeLevelCompleteCallback() {
    if (LogManager* log = LogManager::Instance.Get())
        log->DebugLog("Level cleared in " + std::to_string(taps) + " taps");
    if (LevelManager* levels = LevelManager::Instance.Get()) levels->OnComplete();
    if (TapProgress* progress = TapProgress::Instance.Get()) progress->LevelCleared(taps);
}

} // namespace tiletap
