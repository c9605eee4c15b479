/*
 * Holds the haptics back end in a single ServiceSlot that Current and SetCurrent share. The slot
 * is built on first use, with a factory that makes a DesktopHaptics.
 */
#include "engine/platform/Haptics.h"

#include "engine/platform/DesktopHaptics.h"
#include "engine/platform/ServiceSlot.h"

namespace engine {

namespace {

ServiceSlot<HapticsBackend>& Slot() {
    static ServiceSlot<HapticsBackend> slot(
        [] { return std::shared_ptr<HapticsBackend>(std::make_shared<DesktopHaptics>()); });
    return slot;
}

} // namespace

HapticsBackend& Haptics::Current() {
    return Slot().Get();
}

void Haptics::SetCurrent(std::shared_ptr<HapticsBackend> backend) {
    Slot().Set(std::move(backend));
}

} // namespace engine
