#pragma once
// The social-network SDK of a build without it. Initialize() ends at once and
// calls the completion handler before it returns; it succeeds unless told to
// fail (to try the failure path). The hide handler is never called. Every call
// but the is-initialised query becomes a line of the analytics log, sdk "social".
#include "engine/platform/SocialSdk.h"

namespace engine {

class StandInSocialSdk : public SocialSdk {
public:
    bool IsInitialized() const override { return initialized_; }
    void Initialize(InitCompleteHandler onInitComplete, HideHandler onHide) override;
    void ActivateApp() override;
    void SetAdvertiserTrackingEnabled(bool enabled) override;
    void SetAutoLogAppEventsEnabled(bool enabled) override;

    void SetInitializationFails(bool fails) { initializationFails_ = fails; }
    int ActivationCount() const { return activations_; }
    bool AdvertiserTrackingEnabled() const { return advertiserTracking_; }
    bool AutoLogAppEventsEnabled() const { return autoLogAppEvents_; }

private:
    bool initialized_ = false;
    bool initializationFails_ = false;
    int activations_ = 0;
    bool advertiserTracking_ = false;
    bool autoLogAppEvents_ = false;
};

} // namespace engine
