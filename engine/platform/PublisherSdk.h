#pragma once
// The publisher's SDK as the game uses it: a ready notification, start-up, and
// notices of level start and completion. The default back end is
// StandInPublisherSdk; a phone build installs the real SDK behind this interface.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {

class PublisherSdk {
public:
    using Callback = std::function<void()>;

    virtual ~PublisherSdk() = default;

    // `onReady` is called (on the main thread) once the SDK is ready.
    virtual void AddReadyListener(Callback onReady) = 0;
    // Starts the SDK with its own settings; readiness is reported to the listeners.
    virtual void Initialize() = 0;
    virtual bool IsReady() const = 0;
    virtual void LevelStarted(int64_t levelNumber, Callback onComplete = {}) = 0;
    virtual void LevelCompleted(int64_t levelNumber, Callback onComplete = {},
                                std::optional<std::string> text = std::nullopt) = 0;

    static PublisherSdk& Current();
    // Null puts back the stand-in.
    static void SetCurrent(std::shared_ptr<PublisherSdk> sdk);
};

} // namespace engine
