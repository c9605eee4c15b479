/*
 * Records the second analytics SDK's calls as AnalyticsLog entries and answers the readiness query
 * from a flag that Initialize() raises, though events are logged without it too.
 */
#include "engine/platform/StandInSecondaryAnalytics.h"

#include "engine/platform/AnalyticsLog.h"

#include <nlohmann/json.hpp>

namespace engine {

namespace {
constexpr std::string_view kSdk = "secondary-analytics";
}

void StandInSecondaryAnalytics::Initialize() {
    initialized_ = true;
    AnalyticsLog::Append(kSdk, "initialize", nlohmann::ordered_json::object());
}

void StandInSecondaryAnalytics::CustomEvent(const std::string& eventName, float value) {
    AnalyticsLog::Append(kSdk, "custom-event",
                         {{"event", eventName}, {"value", AnalyticsLog::FloatArgument(value)}},
                         eventName);
}

void StandInSecondaryAnalytics::ProgressionEvent(SecondaryProgressionType type,
                                                 const std::string& environment,
                                                 const std::string& stage) {
    // The type goes out as its number, for example 2 for Failed; the stage is also passed
    // separately as the last argument.
    AnalyticsLog::Append(
        kSdk, "progression-event",
        {{"type", static_cast<int>(type)}, {"environment", environment}, {"stage", stage}}, stage);
}

} // namespace engine
