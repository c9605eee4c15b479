/*
 * Sets up the service slot behind PrimaryAnalyticsSdk, with StandInPrimaryAnalytics as its
 * default.
 */
#include "engine/platform/PrimaryAnalyticsSdk.h"

#include "engine/platform/ServiceSlot.h"
#include "engine/platform/StandInPrimaryAnalytics.h"

namespace engine {
ENGINE_SERVICE_SLOT(PrimaryAnalyticsSdk, StandInPrimaryAnalytics)
} // namespace engine
