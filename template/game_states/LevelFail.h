/*
 * Shows its object on LEVEL_FAIL, after the base class has hidden it.
 */
#pragma once
#include "template/game_states/ScreenStateListener.h"

class LevelFail : public ScreenStateListener {
public:
    void OnStateChangeLevelFailCallback() override { Show(); }
};
