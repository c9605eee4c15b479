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

enum class FontStyle { Normal, Bold };

class Text : public Graphic {
public:
    ENGINE_CLONEABLE(Text)

    std::string text;
    int fontSize = 36; // canvas units on a canvas, points for TextMesh
    TextAnchor alignment = TextAnchor::UpperLeft;
    FontStyle fontStyle = FontStyle::Normal; // labels on buttons are bold whatever this says
    // A soft drop shadow under the letters keeps a label readable over the 3D scene;
    // fully transparent (the default) draws none.
    Color shadowColor{0, 0, 0, 0};
    // An outline round the letters parts them from whatever lies behind, bright
    // or dark: `outlineWidth` is its thickness as a share of the font size (at
    // least two and a half pixels on any screen). Fully transparent (the default)
    // draws none.
    Color outlineColor{0, 0, 0, 0};
    float outlineWidth = 0.08f;

    void SetText(std::string value) { text = std::move(value); }
};

} // namespace engine
