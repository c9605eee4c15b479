#pragma once
// The first analytics SDK of a build without it: every call becomes a line of
// the analytics log, sdk "primary-analytics".
#include "engine/platform/PrimaryAnalyticsSdk.h"

namespace engine {

class StandInPrimaryAnalytics : public PrimaryAnalyticsSdk {
public:
    void Initialize() override;
    void DesignEvent(const std::string& eventName, float value) override;
    void ProgressionEvent(PrimaryProgressionStatus status, const std::string& progression) override;

    bool Initialized() const { return initialized_; }

private:
    bool initialized_ = false;
};

} // namespace engine
