#pragma once
// The second analytics SDK: a readiness flag, custom events with a value, and
// progression events with an environment and a stage. The default back end is
// StandInSecondaryAnalytics.
#include <memory>
#include <string>

namespace engine {

enum class SecondaryProgressionType { Started = 0, Completed = 1, Failed = 2 };

class SecondaryAnalyticsSdk {
public:
    virtual ~SecondaryAnalyticsSdk() = default;
    virtual void Initialize() = 0;
    // True once the library has finished initialising; cheap enough to read every frame.
    virtual bool LibraryInitialized() const = 0;
    virtual void CustomEvent(const std::string& eventName, float value) = 0;
    virtual void ProgressionEvent(SecondaryProgressionType type, const std::string& environment,
                                  const std::string& stage) = 0;

    static SecondaryAnalyticsSdk& Current();
    // Null puts back the stand-in.
    static void SetCurrent(std::shared_ptr<SecondaryAnalyticsSdk> sdk);
};

} // namespace engine
