#pragma once
// The tap game's play, one finger at a time: on the main menu a tap starts
// play; while playing, a tap on a car tile of the level shown sends the car
// away (a locked car takes one tap to unlock and one to go); when no car is
// left the level is complete; on the complete screen a tap goes on to the
// next level.
#include "engine/math/Vector.h"
#include "template/game_states/GameStateDependency.h"

#include <vector>

class Tiles;

namespace tiletap {

class TapBoard : public Quorlan::GameStatesFactory::GameStateDependency {
public:
    int taps = 0; // on the level shown

    // The tiles of the level the level manager shows.
    std::vector<Tiles*> LevelTiles() const;
    int CarsLeft() const;
    // The tile of the level shown under a screen point; none off the board.
    Tiles* TileAt(engine::Vector2 screen) const;

    void OnStateChangePlayingCallback() override { taps = 0; }
    void OnStateChangeLevelCompleteCallback() override;

protected:
    void Update() override;

private:
    void Tap(engine::Vector2 screen);
    void SendAway(Tiles& car);
};

} // namespace tiletap
