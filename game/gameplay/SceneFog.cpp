/*
 * Writes each fog value straight into the engine's current render settings. The setters are
 * independent, so switching fog off leaves its colour and distances as they were.
 */
#include "game/gameplay/SceneFog.h"

#include "engine/render/RenderSettings.h"

void SceneFog::SetEnabled(bool on) {
    engine::RenderSettings::Current().fog = on;
}
void SceneFog::SetColor(engine::Color color) {
    engine::RenderSettings::Current().fogColor = color;
}
void SceneFog::SetStartDistance(float distance) {
    engine::RenderSettings::Current().fogStartDistance = distance;
}
void SceneFog::SetEndDistance(float distance) {
    engine::RenderSettings::Current().fogEndDistance = distance;
}
