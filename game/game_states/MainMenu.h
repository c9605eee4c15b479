/*
 * Shows this screen when the main menu state is reported.
 */
#pragma once
#include "game/game_states/ScreenStateListener.h"

class MainMenu : public ScreenStateListener {
public:
    void OnStateChangeMainMenuCallback() override { Show(); }
};
