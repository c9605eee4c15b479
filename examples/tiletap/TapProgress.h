#pragma once
// Loads the tap game's record when the game scene starts (a fresh one when
// there is none, or when the file is damaged: that is logged), hands its
// level number to the level manager, and saves when a level is cleared and
// when the application pauses or quits. A failed save is logged; play goes on.
#include "engine/core/Component.h"
#include "examples/tiletap/TapRecord.h"
#include "template/save_load/DataManagerFacade.h"

#include <memory>

namespace tiletap {

class TapProgress : public engine::Component {
public:
    static inline engine::Handle<TapProgress> Instance;
    static constexpr const char* kFileName = "TileTap";

    std::shared_ptr<TapRecord> record;

    // The level just played is done in `taps` taps: the next one is saved as
    // the level to play.
    void LevelCleared(int taps);
    void Save();

protected:
    void OnCreate() override;
    // Before the level manager's start, which shows the level of this number.
    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override { Save(); }

private:
    Quorlan::SaveLoadManager::DataManagerFacade store_;
};

} // namespace tiletap
