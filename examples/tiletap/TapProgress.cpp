/*
 * Moves the record one level on, from its own number without a level manager, and saves.
 */
#include "examples/tiletap/TapProgress.h"

namespace tiletap {

void TapProgress::LevelCleared(int taps) {
    const LevelManager* levels = LevelManager::Instance.Get();
    record->LevelNumber = (levels ? levels->_levelNumber : record->LevelNumber) + 1;
    record->TotalTaps += taps;
    Save();
}

} // namespace tiletap
