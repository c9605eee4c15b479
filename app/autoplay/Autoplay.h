#pragma once
// Plays the game headless as a player would: from the start-up scene, level
// after level, through the game's own interface, reporting each level.
#include "engine/core/Engine.h"

#include <functional>
#include <string>
#include <vector>

namespace app {

struct AutoplayOptions {
    int levels = 1;
    bool json = false;
    bool release = false;
    float frameRate = 60;
    double levelTimeout = 600; // game seconds before a level counts as stuck
};

struct LevelReport {
    int level = 0;
    std::vector<std::string> states;
    double seconds = 0; // game time from the scene start to the next button
};

class Autoplay {
public:
    explicit Autoplay(AutoplayOptions options) : options_(options) {}

    // Runs until the given number of levels is done; false if a level got stuck.
    bool Run(engine::Engine& engine, const std::function<void(const LevelReport&)>& onLevel);
    // Steps until `until` holds or the level's time runs out.
    bool StepUntil(engine::Engine& engine, const std::function<bool()>& until);

    static std::string Format(const LevelReport& report, bool json);

private:
    bool PlayLevel(engine::Engine& engine, LevelReport& report);
    void Tap(engine::Engine& engine, const std::string& objectName);

    AutoplayOptions options_;
    double levelStart_ = 0;
};

} // namespace app
