#pragma once
// The second analytics SDK of a build without it: it is up as soon as it is
// initialised, and every call but the readiness flag (read every frame) becomes
// a line of the analytics log, sdk "secondary-analytics".
#include "engine/platform/SecondaryAnalyticsSdk.h"

namespace engine {

class StandInSecondaryAnalytics : public SecondaryAnalyticsSdk {
public:
    void Initialize() override;
    bool LibraryInitialized() const override { return initialized_; }
    void CustomEvent(const std::string& eventName, float value) override;
    void ProgressionEvent(SecondaryProgressionType type, const std::string& environment,
                          const std::string& stage) override;

private:
    bool initialized_ = false;
};

} // namespace engine
