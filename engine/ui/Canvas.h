#pragma once
// The root of an interface: its elements lie in a rectangle the size of the
// screen, measured in canvas units. With ScaleWithScreenSize one canvas unit
// is one pixel of the reference resolution, whatever the real screen.
#include "engine/core/Component.h"
#include "engine/math/Vector.h"

#include <vector>

namespace engine {

class Graphic;

class Canvas : public Component {
public:
    ENGINE_CLONEABLE(Canvas)

    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    int sortingOrder = 0;         // higher canvases are drawn over lower ones
    bool overrideSorting = false; // a nested canvas with its own sorting order
    ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{1080, 1920};
    // 0 follows the screen's width, 1 its height, between blends the two.
    float matchWidthOrHeight = 0;
    float scaleFactor = 1; // used by ConstantPixelSize

    // Screen pixels per canvas unit, taken from the root canvas.
    float ScaleFactor() const;
    // The screen in canvas units.
    Vector2 Size() const;
    bool IsRootCanvas() const;
    const Canvas& RootCanvas() const;
    // The order among canvases: the nearest overriding canvas's, or the root's.
    int EffectiveSortingOrder() const;

    // Every element shown on an active canvas, back to front: canvases in rising
    // sorting order, and within one sorting order in scene order.
    static std::vector<Graphic*> GraphicsInDrawOrder();
    // The enabled canvas an object's interface belongs to, or null.
    static Canvas* Of(const Object& object);

private:
    const Canvas* ParentCanvas() const;
};

} // namespace engine
