#include "game/gameplay/SceneFog.h"

void SceneFog::SetEnabled(bool) {}
void SceneFog::SetColor(engine::Color) {}
void SceneFog::SetStartDistance(float) {}
void SceneFog::SetEndDistance(float) {}
