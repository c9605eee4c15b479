/*
 * Supplies a gameplay step that adds nothing to the scene.
 */
#include "game/scenes/GameSceneParts.h"

namespace scenes {

void BuildGameplay(GameSceneParts&) {}

} // namespace scenes
