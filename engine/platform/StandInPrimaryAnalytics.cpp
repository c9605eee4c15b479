/*
 * Turns each call on the first analytics SDK into one AnalyticsLog entry under a shared sdk name,
 * whether or not Initialize() has run before it.
 */
#include "engine/platform/StandInPrimaryAnalytics.h"

#include "engine/platform/AnalyticsLog.h"

#include <nlohmann/json.hpp>

namespace engine {

namespace {
constexpr std::string_view kSdk = "primary-analytics";
}

void StandInPrimaryAnalytics::Initialize() {
    initialized_ = true;
    AnalyticsLog::Append(kSdk, "initialize", nlohmann::ordered_json::object());
}

void StandInPrimaryAnalytics::DesignEvent(const std::string& eventName, float value) {
    AnalyticsLog::Append(kSdk, "design-event",
                         {{"event", eventName}, {"value", AnalyticsLog::FloatArgument(value)}},
                         eventName);
}

void StandInPrimaryAnalytics::ProgressionEvent(PrimaryProgressionStatus status,
                                               const std::string& progression) {
    // The status is written as its underlying number, so renumbering the enum would change what
    // the log lines mean.
    AnalyticsLog::Append(kSdk, "progression-event",
                         {{"status", static_cast<int>(status)}, {"progression", progression}},
                         progression);
}

} // namespace engine
