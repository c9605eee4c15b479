/*
 * Sets up the service slot behind PublisherSdk, defaulting to StandInPublisherSdk.
 */
#include "engine/platform/PublisherSdk.h"

#include "engine/platform/ServiceSlot.h"
#include "engine/platform/StandInPublisherSdk.h"

namespace engine {
ENGINE_SERVICE_SLOT(PublisherSdk, StandInPublisherSdk)
} // namespace engine
