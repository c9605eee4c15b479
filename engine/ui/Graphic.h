#pragma once
// Something an interface draws: it has a colour, a rectangle and may catch the
// pointer (a raycast target), so that the element under a finger can be found.
#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine {

class Canvas;
class RectTransform;

class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    // The element's rectangle transform, added when missing.
    RectTransform& rectTransform() const;
    // The canvas it is shown on, or null when it is not on an active canvas.
    Canvas* canvas() const;
};

} // namespace engine
