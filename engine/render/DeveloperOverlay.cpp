/*
 * Folds the markers of one kind, found in the current engine, into a yes, a no or no opinion.
 */
#include "engine/render/DeveloperOverlay.h"

#include "engine/core/Engine.h"

namespace engine {

std::optional<bool> DeveloperOverlay::Wanted(Kind kind) {
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) return std::nullopt;
    std::optional<bool> wanted;
    for (DeveloperOverlay* marker : engine->FindObjectsOfType<DeveloperOverlay>(true)) {
        if (marker->kind != kind) continue;
        // One active marker is enough for true; inactive ones alone give false.
        wanted = wanted.value_or(false) || marker->IsActiveAndEnabled();
    }
    return wanted;
}

} // namespace engine
