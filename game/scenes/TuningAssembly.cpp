/*
 * Supplies a tuning screen step that adds nothing to the scene.
 */
#include "game/scenes/GameSceneParts.h"

namespace scenes {

void BuildTuningScreen(GameSceneParts&) {}

} // namespace scenes
