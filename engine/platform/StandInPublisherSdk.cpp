/*
 * Logs the publisher calls and answers them synchronously. Callbacks run on the caller's stack,
 * after the log entry is made and before the call returns. Listeners stay registered once called,
 * so a further ready report reaches them again.
 */
#include "engine/platform/StandInPublisherSdk.h"

#include "engine/platform/AnalyticsLog.h"

#include <nlohmann/json.hpp>

namespace engine {

namespace {
constexpr std::string_view kSdk = "publisher";
}

void StandInPublisherSdk::AddReadyListener(Callback onReady) {
    // Logged ahead of the null check, so an empty handler still leaves an entry, with handler
    // false.
    AnalyticsLog::Append(kSdk, "add-ready-listener", {{"handler", static_cast<bool>(onReady)}});
    if (!onReady) return;
    listeners_.push_back(onReady);
    if (ready_) onReady();
}

void StandInPublisherSdk::Initialize() {
    AnalyticsLog::Append(kSdk, "initialize", {{"settings", nullptr}});
    ReportReady();
}

void StandInPublisherSdk::ReportReady() {
    ready_ = true;
    // A listener added by a listener is called when it is added (we are ready
    // by then), so only those known now are called here.
    const std::size_t known = listeners_.size();
    for (std::size_t i = 0; i < known; ++i) {
        // Copied because the handler may add a listener, and growing the vector would destroy the
        // function while it runs.
        Callback call = listeners_[i];
        call();
    }
}

void StandInPublisherSdk::LevelStarted(int64_t levelNumber, Callback onComplete) {
    AnalyticsLog::Append(kSdk, "level-started",
                         {{"level", levelNumber}, {"callback", static_cast<bool>(onComplete)}});
    if (onComplete) onComplete();
}

void StandInPublisherSdk::LevelCompleted(int64_t levelNumber, Callback onComplete,
                                         std::optional<std::string> text) {
    nlohmann::ordered_json args = {
        {"level", levelNumber}, {"callback", static_cast<bool>(onComplete)}, {"text", nullptr}};
    // Without a text the entry keeps null, which stays distinct from an empty string.
    if (text) args["text"] = *text;
    AnalyticsLog::Append(kSdk, "level-completed", args);
    if (onComplete) onComplete();
}

} // namespace engine
