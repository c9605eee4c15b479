/*
 * A handle keeps only an id; its calls look the tween up in the engine's runner and act on the
 * sequence found there. With no engine, no runner or an ended tween the lookup gives null, and a
 * setter just returns the handle so that a chain goes on.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Engine.h"
#include "engine/tween/TweenRunner.h"

namespace engine {

namespace {
Sequence* Find(TweenId id) {
    Engine* e = Engine::CurrentOrNull();
    // Id 0 belongs to a default-made handle; the runner numbers from 1.
    if (!e || id == 0) return nullptr;
    TweenRunner* runner = e->FindModule<TweenRunner>();
    return runner ? runner->Find(id) : nullptr;
}
} // namespace

bool Tween::IsActive() const {
    return Find(id_) != nullptr;
}

Tween& Tween::SetDelay(float seconds) {
    if (Sequence* s = Find(id_)) s->SetDelay(seconds);
    return *this;
}

Tween& Tween::SetEase(Ease ease) {
    if (Sequence* s = Find(id_)) s->SetEase(ease);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> call) {
    if (Sequence* s = Find(id_)) s->OnComplete(std::move(call));
    return *this;
}

Tween& Tween::SetLink(Object& object) {
    if (Sequence* s = Find(id_)) s->SetLink(object);
    return *this;
}

void Tween::Kill(bool complete) {
    Engine* e = Engine::CurrentOrNull();
    if (!e) return;
    if (TweenRunner* runner = e->FindModule<TweenRunner>()) runner->Kill(id_, complete);
}

} // namespace engine
