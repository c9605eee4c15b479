/*
 * Plays the social SDK in memory, keeping the switches and the activation count for later queries
 * and finishing initialisation inside Initialize().
 */
#include "engine/platform/StandInSocialSdk.h"

#include "engine/platform/AnalyticsLog.h"

#include <nlohmann/json.hpp>

namespace engine {

namespace {
constexpr std::string_view kSdk = "social";
}

void StandInSocialSdk::Initialize(InitCompleteHandler onInitComplete, HideHandler onHide) {
    AnalyticsLog::Append(kSdk, "initialize",
                         {{"onInitComplete", static_cast<bool>(onInitComplete)},
                          {"onHide", static_cast<bool>(onHide)}});
    // Settled before the handler runs, so the handler can read IsInitialized() to tell success
    // from failure. A repeated call works it out afresh and can turn true back to false.
    initialized_ = !initializationFails_;
    if (onInitComplete) onInitComplete();
}

void StandInSocialSdk::ActivateApp() {
    ++activations_;
    AnalyticsLog::Append(kSdk, "activate-app", nlohmann::ordered_json::object());
}

void StandInSocialSdk::SetAdvertiserTrackingEnabled(bool enabled) {
    advertiserTracking_ = enabled;
    AnalyticsLog::Append(kSdk, "set-advertiser-tracking-enabled", {{"enabled", enabled}});
}

void StandInSocialSdk::SetAutoLogAppEventsEnabled(bool enabled) {
    autoLogAppEvents_ = enabled;
    AnalyticsLog::Append(kSdk, "set-auto-log-app-events-enabled", {{"enabled", enabled}});
}

} // namespace engine
