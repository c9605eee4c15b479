#pragma once
// Base of the elements a finger works: buttons, sliders, input fields. The
// event system finds one above the graphic under the finger and passes it the
// pointer's press, drag, release and click, and the selection (focus).
#include "engine/core/Component.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class Selectable : public Component {
public:
    bool interactable = true;

    // Works only while interactable and enabled on an active object.
    bool IsInteractable() const { return interactable && IsActiveAndEnabled(); }
    // Held down by a finger that is still over it (for drawing).
    bool IsPressed() const { return IsInteractable() && pointerDown_ && pointerInside_; }
    bool IsSelected() const;

    // Called by the event system.
    virtual void OnPointerDown(const PointerEventData& e);
    virtual void OnPointerUp(const PointerEventData& e);
    virtual void OnPointerClick(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
    virtual void OnSelect() {}
    virtual void OnDeselect() {}
    void SetPointerInside(bool inside) { pointerInside_ = inside; }

protected:
    // The event system exists as soon as something can receive its events.
    void OnEnable() override;
    void OnDisable() override;

private:
    bool pointerDown_ = false;
    bool pointerInside_ = false;
};

} // namespace engine
