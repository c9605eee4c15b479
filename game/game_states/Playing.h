/*
 * Shows this screen when the playing state is reported.
 */
#pragma once
#include "game/game_states/ScreenStateListener.h"

class Playing : public ScreenStateListener {
public:
    void OnStateChangePlayingCallback() override { Show(); }
};
