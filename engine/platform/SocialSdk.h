#pragma once
// The social network's SDK: initialisation with a completion handler and a
// hide-and-show handler, app activation, and two tracking switches. The
// default back end is StandInSocialSdk.
#include <functional>
#include <memory>

namespace engine {

class SocialSdk {
public:
    using InitCompleteHandler = std::function<void()>;
    // Told whether the game is being shown (false while the SDK covers it).
    using HideHandler = std::function<void(bool isGameShown)>;

    virtual ~SocialSdk() = default;
    virtual bool IsInitialized() const = 0;
    // Calls `onInitComplete` once initialisation has ended, whether it worked or not.
    virtual void Initialize(InitCompleteHandler onInitComplete, HideHandler onHide) = 0;
    virtual void ActivateApp() = 0;
    virtual void SetAdvertiserTrackingEnabled(bool enabled) = 0;
    virtual void SetAutoLogAppEventsEnabled(bool enabled) = 0;

    static SocialSdk& Current();
    // Null puts back the stand-in.
    static void SetCurrent(std::shared_ptr<SocialSdk> sdk);
};

} // namespace engine
