/*
 * Builds a text name from the level number and passes the event to the analytics SDKs. The two
 * flags are tested separately, so an event can reach both SDKs, one or none.
 */
#include "template/startup/EventManager.h"

#include "engine/platform/PrimaryAnalyticsSdk.h"
#include "engine/platform/SecondaryAnalyticsSdk.h"

engine::Handle<EventManager> EventManager::Instance;

void EventManager::SendProgressionEvent(ProgressionTypes eventType, int levelNumber) {
    const std::string stage = "Level " + std::to_string(levelNumber);
    const int type = static_cast<int>(eventType);
    if (UsePrimaryAnalytics)
        engine::PrimaryAnalyticsSdk::Current().ProgressionEvent(
            static_cast<engine::PrimaryProgressionStatus>(type), stage);
    // The two SDKs count from different starts: START, COMPLETE and FAIL go to the primary one as
    // 1, 2 and 3, and to this one as 0, 1 and 2.
    if (UseSecondaryAnalytics)
        engine::SecondaryAnalyticsSdk::Current().ProgressionEvent(
            static_cast<engine::SecondaryProgressionType>(type - 1), "Level", stage);
}

// The level becomes part of the name, as in "Key - Level 3", and only the value travels as a
// number.
void EventManager::SendCustomEvent(const std::string& key, int levelNumber, int value) {
    const std::string name = key + " - Level " + std::to_string(levelNumber);
    if (UsePrimaryAnalytics)
        engine::PrimaryAnalyticsSdk::Current().DesignEvent(name, static_cast<float>(value));
    if (UseSecondaryAnalytics)
        engine::SecondaryAnalyticsSdk::Current().CustomEvent(name, static_cast<float>(value));
}
