#pragma once
// The first analytics SDK: design events with a value, and progression events.
// The default back end is StandInPrimaryAnalytics.
#include <memory>
#include <string>

namespace engine {

enum class PrimaryProgressionStatus { Undefined = 0, Start = 1, Complete = 2, Fail = 3 };

class PrimaryAnalyticsSdk {
public:
    virtual ~PrimaryAnalyticsSdk() = default;
    virtual void Initialize() = 0;
    virtual void DesignEvent(const std::string& eventName, float value) = 0;
    virtual void ProgressionEvent(PrimaryProgressionStatus status,
                                  const std::string& progression) = 0;

    static PrimaryAnalyticsSdk& Current();
    // Null puts back the stand-in.
    static void SetCurrent(std::shared_ptr<PrimaryAnalyticsSdk> sdk);
};

} // namespace engine
