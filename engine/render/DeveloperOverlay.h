#pragma once
// Marks an object whose activity switches one of the window's developer
// overlays (the frame-rate counter, the debug console) on or off, so that a
// scene decides, per build, which of them the player's window shows.
#include "engine/core/Component.h"

#include <optional>

namespace engine {

class DeveloperOverlay : public Component {
public:
    enum class Kind { FrameRateCounter, DebugConsole };

    DeveloperOverlay() = default;
    explicit DeveloperOverlay(Kind k) : kind(k) {}
    ENGINE_CLONEABLE(DeveloperOverlay)

    Kind kind = Kind::FrameRateCounter;

    // Whether the running scenes want the overlay: none when no object marks it
    // (the window's own setting decides), else whether a marking object is active.
    static std::optional<bool> Wanted(Kind kind);
};

} // namespace engine
