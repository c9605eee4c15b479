#pragma once
// Plays the game headless as a player would: from the start-up scene, level
// after level, through the game's own interface, reporting each level.
#include "engine/core/Engine.h"
#include "template/game_states/GameStateController.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace app {

// Moments of the level being played, in game seconds since the engine started.
struct AutoplayMoments {
    int levelsDone = 0;
    std::optional<double> menuShown;     // the products are all shown and can be chosen
    std::optional<double> productChosen; // paying has begun
    std::optional<double> completeShown; // the level-complete screen is up
};

struct AutoplayOptions {
    int levels = 1;
    bool json = false;
    bool release = false;
    float frameRate = 60;
    // Fraction of each second a finger is held on the counter while paying (0: never touch).
    float hold = 1;
    // Which product of the row is bought, 1 to 3 from the left; 0: the cheapest.
    int product = 0;
    double levelTimeout = 600; // game seconds before a level counts as stuck
    // Autoplay stops as soon as this holds (the screenshot command's moments).
    std::function<bool(const AutoplayMoments&)> stopWhen;
    // Runs one frame of the given real delta; Engine::Step when empty (the
    // screenshot command steps its window's frames instead).
    std::function<void(float realDelta)> frame;
};

struct LevelReport {
    int level = 0;
    std::vector<std::string> states;
    double seconds = 0; // game time from the scene start to the next button
    std::string product;
    int price = 0;
    double paySeconds = 0; // game time from the choice of the product to the win
    int pieces = 0;        // pieces that counted toward the price
    int onCounter = 0;     // pieces lying on the counter at the win
    // Once what was in the air at the win has come down (before the sweep):
    // the pieces on the counter, those that left it, and the pile's shape
    // (see scenes::CounterPile).
    int dropped = 0; // pieces handed out, counted toward the price or not
    int landed = 0;
    int offCounter = 0;
    float pileSpread = 0;
    float pileHeight = 0;
    // Time of the level's frames on this machine, from the tap on the product
    // to the complete screen, as the program steps them (headless: the game
    // steps without drawing); scene loads are not counted. Wall-clock time, and
    // the time the game's thread spent working (which holds on a busy machine).
    double meanFrameMs = 0;
    double slowestFrameMs = 0;
    double cpuMeanFrameMs = 0;
    double cpuSlowestFrameMs = 0;
    float points = 0;                    // the balance at the end of the level
    std::map<std::string, int> upgrades; // level of each upgrade at the end of the level
};

class Autoplay {
public:
    enum class Outcome { Finished, Stopped, Stuck };

    explicit Autoplay(AutoplayOptions options) : options_(std::move(options)) {}

    Outcome Run(engine::Engine& engine, const std::function<void(const LevelReport&)>& onLevel);
    const AutoplayMoments& Moments() const { return moments_; }

    static std::string Format(const LevelReport& report, bool json);

private:
    enum class Step { Done, Stopped, Stuck };

    Step PlayLevel(engine::Engine& engine, LevelReport& report);
    Step PlayThroughLevel(
        engine::Engine& engine, LevelReport& report,
        const engine::Handle<Quorlan::GameStatesFactory::GameStateController>& controller);
    Step ChooseProduct(engine::Engine& engine, LevelReport& report);
    Step Pay(engine::Engine& engine, LevelReport& report);
    Step WaitForLanding(engine::Engine& engine, LevelReport& report);
    void BuyAffordableUpgrades(engine::Engine& engine);
    void Report(LevelReport& report) const;
    // Steps frames until `until` holds, the stop condition holds or the level's time runs out.
    Step StepUntil(engine::Engine& engine, const std::function<bool()>& until);
    void Frame(engine::Engine& engine);
    void Tap(engine::Engine& engine, const std::string& objectName);
    void TapAt(engine::Engine& engine, engine::Vector2 screenPoint);

    AutoplayOptions options_;
    AutoplayMoments moments_;
    double levelStart_ = 0;
    // The timed frames of the level being played: how many, their total and slowest time.
    bool timingFrames_ = false;
    int levelFrames_ = 0;
    double levelFrameMs_ = 0;
    double slowestFrameMs_ = 0;
    double levelCpuMs_ = 0;
    double slowestCpuMs_ = 0;
};

} // namespace app
