#pragma once
// Turns the choice of a product into the start of play.
#include "engine/core/Component.h"
#include "template/game_states/GameStateAdapter.h"

class InputManager : public engine::Component {
public:
    static engine::Handle<InputManager> instance;

    GameStateAdapter _gameStateAdapter;

    // MAIN_MENU becomes PLAYING; in any other state nothing happens.
    void StartGame();
    // True when an interface element lies under the current pointer position.
    bool IsPointerOverUIObject();
    void GetInputValues() {}

protected:
    void OnCreate() override { instance = this; }
};
