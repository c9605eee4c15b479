/*
 * Defines Current() and SetCurrent() over a slot that makes StandInSocialSdk on demand.
 */
#include "engine/platform/SocialSdk.h"

#include "engine/platform/ServiceSlot.h"
#include "engine/platform/StandInSocialSdk.h"

namespace engine {
ENGINE_SERVICE_SLOT(SocialSdk, StandInSocialSdk)
} // namespace engine
