/*
 * Shows this screen when the level-complete state is reported.
 */
#pragma once
#include "game/game_states/ScreenStateListener.h"

class LevelComplete : public ScreenStateListener {
public:
    void OnStateChangeLevelCompleteCallback() override { Show(); }
};
