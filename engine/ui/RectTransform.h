#pragma once
// The rectangle of an interface element inside its parent's rectangle.
// Anchors are fractions of the parent's rectangle; the element's pivot sits at
// the anchors' reference point plus the anchored position; its size is the
// anchors' span plus the size delta. A canvas's own rectangle is the screen.
//
// The pivot's place is kept in the object's local position as well, so that
// tweens and code that move the transform move the element; the anchored
// position is what stays fixed when the parent's rectangle changes size.
// Rotation is not taken into account; local scale is, about the pivot.
#include "engine/core/Component.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"

namespace engine {

class RectTransform : public Component {
public:
    ENGINE_CLONEABLE(RectTransform)

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 sizeDelta{100, 100};
    Vector2 pivot{0.5f, 0.5f};

    Vector2 AnchoredPosition();
    void SetAnchoredPosition(Vector2 position);
    // Fills the parent: anchors at its corners, no size delta, no offset.
    void Stretch();

    // Relative to the pivot, in the element's own units.
    Rect LocalRect() const;
    // In canvas units from the canvas's bottom-left corner.
    Rect CanvasRect();
    // In screen pixels from the bottom-left corner.
    Rect ScreenRect();
    bool ContainsScreenPoint(Vector2 screenPixels) { return ScreenRect().Contains(screenPixels); }

    // The object's rectangle transform, added when it has none.
    static RectTransform& Of(Object& object);

private:
    // Maps the element's pivot space to canvas units.
    struct Frame {
        Vector2 origin;
        Vector2 scale;
    };

    RectTransform* ParentRect() const;
    bool DrivenByCanvas() const;
    // The rectangle the anchors refer to, in the parent's pivot space.
    Rect ParentLocalRect() const;
    Vector2 AnchorReference() const;
    Frame CanvasFrame();
    // Brings the anchored position and the local position into agreement.
    void Sync();

    Vector2 anchoredPosition_{0};
    Vector2 syncedLocal_{0};
    Vector2 syncedReference_{0};
};

} // namespace engine
