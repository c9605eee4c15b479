#include "game/scenes/GameSceneParts.h"

namespace scenes {

void BuildCameras(GameSceneParts&) {}

} // namespace scenes
