#pragma once
// Plays a fresh game level after level for one player profile, with the
// game's real components, assembled as the game assembles them but without
// models, interface or physics (scenes::BuildSimulationScene), and the frame rules of the
// game: frames of 1/60 s while a product is paid for, exactly as autoplay
// steps them, and the longest frame the engine allows while nothing that
// counts can happen (the product row appearing). The end sequence of a won
// level is not played out: the next level follows at once, as its next button
// would make it.
#include "app/balance/BalanceContent.h"
#include "app/balance/Profile.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace balance {

// One level as a profile played it.
struct LevelRow {
    std::string profile;
    int level = 0;
    std::string product;
    int price = 0;
    double paySeconds = 0;  // game time from the choice of the product to the win
    int pieces = 0;         // pieces that counted toward the price
    float pointsBefore = 0; // the balance when the level starts, before any purchase
    float pointsAfter = 0;  // the balance when the price is paid
    int speed = 0, amount = 0, pointsUpgrade = 0; // each upgrade item's level
    int ladderIndex = 0; // the money-count ladder's index (pieces per burst)
};

struct SimulatorOptions {
    int levels = 100;
    uint64_t seed = 0;
    float frameRate = 60;
    double payTimeout = 3600; // game seconds of paying before a level counts as stuck
};

class Simulator {
public:
    Simulator(BalanceContent content, SimulatorOptions options);

    // Plays levels 1 … options.levels of a fresh game (its own save file and
    // preferences, in a private directory removed afterwards). Throws
    // std::runtime_error when a level cannot be chosen or paid.
    std::vector<LevelRow> Run(const Profile& profile,
                              const std::function<void(const LevelRow&)>& onLevel = {});

    // Game time the full game would have taken for everything run so far: the
    // simulated clock plus the skipped end sequence of each level.
    double GameSeconds() const { return gameSeconds_; }

    static constexpr double kEndSequenceSeconds = 6.5; // win to the level-complete screen

private:
    BalanceContent content_;
    SimulatorOptions options_;
    double gameSeconds_ = 0;
};

} // namespace balance
