#pragma once
// A button: raises its click event when a finger is released over the button
// it went down on, while the button is interactable.
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable {
public:
    ENGINE_CLONEABLE(Button)

    Event<> onClick;

    void OnPointerClick(const PointerEventData& e) override;
};

} // namespace engine
