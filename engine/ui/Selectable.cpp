/*
 * Keeps the press state that drawing reads, and ties an element's enabled life to the event
 * system, which holds the selection itself.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/Engine.h"
#include "engine/ui/EventSystem.h"

namespace engine {

bool Selectable::IsSelected() const {
    auto* system = Engine::Current().FindModule<EventSystem>();
    return system && system->Selected() == this;
}

void Selectable::OnPointerDown(const PointerEventData&) {
    pointerDown_ = true;
    pointerInside_ = true;
}

void Selectable::OnPointerUp(const PointerEventData&) {
    pointerDown_ = false;
}

void Selectable::OnEnable() {
    EventSystem::Current();
}

void Selectable::OnDisable() {
    // An element disabled under a finger must not look pressed when it is enabled again.
    pointerDown_ = pointerInside_ = false;
    if (IsSelected()) EventSystem::Current().SetSelected(nullptr);
}

} // namespace engine
