/*
 * Defines Current() and SetCurrent() over a lazily filled slot that defaults to
 * StandInSecondaryAnalytics.
 */
#include "engine/platform/SecondaryAnalyticsSdk.h"

#include "engine/platform/ServiceSlot.h"
#include "engine/platform/StandInSecondaryAnalytics.h"

namespace engine {
ENGINE_SERVICE_SLOT(SecondaryAnalyticsSdk, StandInSecondaryAnalytics)
} // namespace engine
