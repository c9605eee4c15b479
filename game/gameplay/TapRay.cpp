#include "game/gameplay/TapRay.h"

engine::Object* TapRay::Cast(engine::Vector2, int) {
    return nullptr;
}
