/*
 * Defines the shared handle that OnCreate points at the newest manager.
 */
#include "template/game_states/GameStateManager.h"

engine::Handle<GameStateManager> GameStateManager::Instance;
