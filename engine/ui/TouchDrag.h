#pragma once
// Moves its object with a finger (or the mouse) in the plane through the
// object spanned by its parent's x and y axes. On the press it keeps the offset
// between the finger's point on that plane and the object; while the finger is
// held the object stays at the finger's point plus that offset. Its local z is
// never changed. It moves in the update hooks, so after-update hooks may clamp.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector.h"

#include <optional>

namespace engine {

class Camera;

class TouchDrag : public Component {
public:
    ENGINE_CLONEABLE(TouchDrag)

    Handle<Camera> camera;           // the main camera when not set
    bool ignoreStartedOverUI = true; // a press on a button does not drag

    bool IsDragging() const { return fingerId_.has_value(); }

protected:
    void Update() override;
    // A copy or a re-enabled object waits for a new press.
    void OnEnable() override { fingerId_.reset(); }
    void OnDisable() override { fingerId_.reset(); }

private:
    // Where the finger's ray meets the drag plane, in the parent's space.
    std::optional<Vector3> FingerPointInParent(Vector2 screenPixels) const;
    Camera* ActiveCamera() const;
    void BeginDrag(int fingerId, Vector2 screenPixels);
    void Follow(Vector2 screenPixels);

    std::optional<int> fingerId_;
    Vector2 offset_{0}; // object minus finger point, in the parent's x and y
};

} // namespace engine
