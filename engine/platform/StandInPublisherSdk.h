#pragma once
// The publisher SDK of a build without one. Initialize() reports ready at once:
// the listeners are called before Initialize() returns, and a listener added
// after that is called as soon as it is added. Completion callbacks of the
// level notices are called at once too. Every call is written to the
// analytics log as sdk "publisher".
#include "engine/platform/PublisherSdk.h"

#include <vector>

namespace engine {

class StandInPublisherSdk : public PublisherSdk {
public:
    void AddReadyListener(Callback onReady) override;
    void Initialize() override;
    bool IsReady() const override { return ready_; }
    void LevelStarted(int64_t levelNumber, Callback onComplete = {}) override;
    void LevelCompleted(int64_t levelNumber, Callback onComplete = {},
                        std::optional<std::string> text = std::nullopt) override;

    // Sends the ready notification again, as an SDK might (tests).
    void ReportReady();

private:
    bool ready_ = false;
    std::vector<Callback> listeners_;
};

} // namespace engine
