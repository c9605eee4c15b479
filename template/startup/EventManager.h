#pragma once
// The one place through which the game sends analytics events: level
// progression and custom events, each forwarded to the analytics SDKs that
// are switched on.
#include "engine/core/Component.h"

#include <cstdint>
#include <string>

class EventManager : public engine::Component {
public:
    enum class ProgressionTypes : std::uint8_t { UNDIFINED = 0, START = 1, COMPLETE = 2, FAIL = 3 };

    static engine::Handle<EventManager> Instance;

    bool UsePrimaryAnalytics = true;
    bool UseSecondaryAnalytics = true;
    bool UseAttribution = false;
    bool UseOtherPublisher = false;
    bool UseSecondAttribution = false;
    bool UseMediation = false;

    void SendProgressionEvent(ProgressionTypes eventType, int levelNumber);
    void SendCustomEvent(const std::string& key, int levelNumber, int value);

protected:
    void OnCreate() override { Instance = this; }
};
