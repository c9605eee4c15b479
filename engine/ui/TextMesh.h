#pragma once
// A text label placed in the 3D scene (a price tag over a product): drawn at
// its object's world placement, facing along the object's +z. It is never on
// a canvas and never catches the pointer.
#include "engine/ui/Text.h"

namespace engine {

class TextMesh : public Text {
public:
    ENGINE_CLONEABLE(TextMesh)

    TextMesh() {
        raycastTarget = false;
        alignment = TextAnchor::MiddleCenter;
    }

    float characterSize = 1; // scales the glyphs in world units
};

} // namespace engine
