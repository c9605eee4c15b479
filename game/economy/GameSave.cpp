#include "game/economy/GameSave.h"

void GameSave::Save() {}
