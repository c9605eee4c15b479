/*
 * Shows its object on MAIN_MENU, after the base class has hidden it.
 */
#pragma once
#include "template/game_states/ScreenStateListener.h"

class MainMenu : public ScreenStateListener {
public:
    void OnStateChangeMainMenuCallback() override { Show(); }
};
