/*
 * Shows its object on LEVEL_COMPLETE, after the base class has hidden it.
 */
#pragma once
#include "template/game_states/ScreenStateListener.h"

class LevelComplete : public ScreenStateListener {
public:
    void OnStateChangeLevelCompleteCallback() override { Show(); }
};
