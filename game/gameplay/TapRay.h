#pragma once
// What a tap hits: a ray from the main camera through a screen point, of
// unlimited length, against colliders on the layers of `layerMask`.
#include "engine/core/Object.h"
#include "engine/math/Vector.h"

class TapRay {
public:
    static engine::Object* Cast(engine::Vector2 screenPoint, int layerMask);
};
