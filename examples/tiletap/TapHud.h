#pragma once
// The tap game's one line of text at the top of the screen, which says what
// a tap does in the state the game is in.
#include "engine/ui/Text.h"
#include "template/game_states/GameStateDependency.h"

namespace tiletap {

class TapBoard;

class TapHud : public Quorlan::GameStatesFactory::GameStateDependency {
public:
    engine::Handle<engine::Text> line;
    engine::Handle<TapBoard> board;

    void OnStateChangeCallback(Quorlan::GameStatesFactory::GameStates state) override {
        state_ = state;
    }

protected:
    void Update() override;

private:
    Quorlan::GameStatesFactory::GameStates state_ = Quorlan::GameStatesFactory::GameStates::PAUSE;
};

} // namespace tiletap
