#pragma once
// The scene fog an environment asks for: off, or linear from a start to an
// end distance in one colour.
#include "engine/math/Color.h"

class SceneFog {
public:
    static void SetEnabled(bool on);
    static void SetColor(engine::Color color);
    static void SetStartDistance(float distance);
    static void SetEndDistance(float distance);
};
