#pragma once
// The game's heaviest level played headless, as a player plays it, with the
// time of every game step taken (physics included, no drawing): the dearest
// product of the content with every upgrade at its top, from the tap to the
// end of the sweep. The desktop and the browser builds run the same play, so
// their figures compare side by side.
#include <string>

namespace scenes {

struct StepTimingResult {
    int frames = 0;
    // Wall-clock time, and the time the game's thread spent working (on a busy
    // machine the wall clock also counts the waits for a core).
    double meanStepMs = 0;
    double slowestStepMs = 0;
    double cpuMeanStepMs = 0;
    double cpuSlowestStepMs = 0;
    bool won = false;

    // {"frames":…,"mean_step_ms":…,"slowest_step_ms":…,"cpu_mean_step_ms":…,
    //  "cpu_slowest_step_ms":…,"won":…}
    std::string Json() const;
};

// Plays with the data directory in force (the caller points it somewhere
// disposable: the run writes a save and preferences there).
StepTimingResult TimeHeaviestLevel();

} // namespace scenes
