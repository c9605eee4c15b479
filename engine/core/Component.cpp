/*
 * Passes a component's enabling, routines and delayed calls on to the running engine, with the
 * component as their owner. The destructor and SetEnabled also work without an engine.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"

namespace engine {

Component::~Component() {
    if (auto* e = Engine::CurrentOrNull()) {
        e->Routines().StopAll(*this);
        e->Routines().CancelAll(*this);
    }
}

void Component::SetEnabled(bool enabled) {
    // The flag changes before the engine is told, because ComponentEnabledChanged reads the new
    // value to choose the hook.
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (auto* e = Engine::CurrentOrNull()) e->ComponentEnabledChanged(*this);
}

RoutineId Component::StartRoutine(Routine routine) {
    // Like the object it belongs to, an inactive component runs no routines.
    if (!object_ || !object_->ActiveInHierarchy()) return 0;
    return Engine::Current().Routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineId id) {
    // Id 0 is what StartRoutine returns when it started nothing.
    if (id) Engine::Current().Routines().Stop(id);
}

void Component::StopAllRoutines() {
    Engine::Current().Routines().StopAll(*this);
}

void Component::Invoke(float seconds, std::function<void()> call) {
    Engine::Current().Routines().Schedule(*this, seconds, std::move(call));
}

void Component::CancelInvokes() {
    Engine::Current().Routines().CancelAll(*this);
}

} // namespace engine
