/*
 * Rewrites the label on every update from the last state it was told of, so the level number and
 * the count of cars stay current without further events.
 */
#include "examples/tiletap/TapHud.h"

#include "examples/tiletap/TapBoard.h"
#include "template/levels/LevelManager.h"

#include <fmt/format.h>

using Quorlan::GameStatesFactory::GameStates;

namespace tiletap {

void TapHud::Update() {
    if (!line) return;
    const LevelManager* levels = LevelManager::Instance.Get();
    const int level = levels ? levels->_levelNumber : 0;
    switch (state_) {
    case GameStates::MAIN_MENU:
        line->text = fmt::format("Tile Tap: level {}. Tap to start", level);
        break;
    case GameStates::PLAYING:
        line->text =
            fmt::format("Level {}: tap the cars ({} left)", level, board ? board->CarsLeft() : 0);
        break;
    case GameStates::LEVEL_COMPLETE:
        line->text = fmt::format("Level {} cleared! Tap for the next", level);
        break;
    default:
        // Other states show nothing, including PAUSE, which state_ holds until the first state
        // change arrives.
        line->text.clear();
    }
}

} // namespace tiletap
