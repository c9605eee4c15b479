#pragma once
// A screen that shows its own object only while one state is current: it hides
// itself on every change and shows itself on the change to its state.
#include "template/game_states/GameStateDependency.h"

class ScreenStateListener : public Quorlan::GameStatesFactory::GameStateDependency {
public:
    void OnStateChangeCallback(Quorlan::GameStatesFactory::GameStates) override {
        gameObject().SetActive(false);
    }

protected:
    void Show() { gameObject().SetActive(true); }
};
