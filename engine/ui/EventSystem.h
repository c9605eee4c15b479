#pragma once
// Delivers touches to interface elements. Each frame, after the update hooks
// and timed routines, every touch is cast against the graphics on active
// canvases (topmost first: higher canvas sorting order, then later in scene
// order); the first selectable at or above the topmost graphic hit receives the
// press, drags while the finger moves, the release, and a click when released
// over the same element. A press selects that element (an input field takes
// the focus), a press elsewhere clears the selection; the selected element
// receives the keyboard. The desktop mouse arrives as touch 0.
#include "engine/core/EngineModule.h"
#include "engine/core/Handle.h"
#include "engine/core/Input.h"
#include "engine/math/Vector.h"

#include <vector>

namespace engine {

class Graphic;
class Selectable;

class EventSystem : public EngineModule {
public:
    // The running engine's event system, created on first use.
    static EventSystem& Current();

    // Raycast-target graphics under a screen point, topmost first.
    std::vector<Graphic*> RaycastAll(Vector2 screenPixels) const;
    bool IsPointerOverUI(Vector2 screenPixels) const { return !RaycastAll(screenPixels).empty(); }
    // The selectable that a press at this point would reach, or null.
    Selectable* SelectableAt(Vector2 screenPixels) const;

    Selectable* Selected() const { return selected_.Get(); }
    void SetSelected(Selectable* selectable);

    void AfterRoutines(float deltaTime) override;

private:
    struct Pointer {
        int fingerId;
        Handle<Selectable> pressed;
        Vector2 pressPosition;
    };

    void ProcessTouch(const Touch& touch);
    void Press(const Touch& touch);
    void Move(Pointer& pointer, const Touch& touch);
    void Release(Pointer& pointer, const Touch& touch);
    Pointer* Find(int fingerId);

    std::vector<Pointer> pointers_;
    Handle<Selectable> selected_;
};

} // namespace engine
