#pragma once
// A component that the save controller's game reset takes back to where a
// new player starts (in the cashier, each upgrade button). The game puts its
// items in the controller's list; the save system knows nothing of them.
#include "engine/core/Component.h"

class GameResetItem : public engine::Component {
public:
    // Back to the start, in the preference store and on screen.
    virtual void ResetGame() = 0;
};
