/*
 * Shows its object on PLAYING, after the base class has hidden it.
 */
#pragma once
#include "template/game_states/ScreenStateListener.h"

class Playing : public ScreenStateListener {
public:
    void OnStateChangePlayingCallback() override { Show(); }
};
