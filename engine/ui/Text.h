#pragma once
// A text label on a canvas. TextMesh places the same label in the 3D scene.
#include "engine/ui/Graphic.h"

#include <string>

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Text : public Graphic {
public:
    ENGINE_CLONEABLE(Text)

    std::string text;
    int fontSize = 36; // canvas units on a canvas, points for TextMesh
    TextAnchor alignment = TextAnchor::UpperLeft;

    void SetText(std::string value) { text = std::move(value); }
};

} // namespace engine
