#pragma once
// The tap game's record keeper: its record in "TileTap.qrln", loaded when the
// game scene starts (a damaged file is logged and set aside, and play starts
// afresh), saved when a level is cleared and when the application pauses or
// quits. The level manager keeps its level number here.
#include "examples/tiletap/TapRecord.h"
#include "template/kit/RecordKeeper.h"

namespace tiletap {

class TapProgress : public kit::RecordKeeper<TapRecord> {
public:
    static inline engine::Handle<TapProgress> Instance;
    static constexpr const char* kFileName = "TileTap";

    TapProgress() { fileName = kFileName; }

    // The level just played is done in `taps` taps: the next one is saved as
    // the level to play.
    void LevelCleared(int taps);

protected:
    void OnCreate() override {
        Instance = this;
        RecordKeeper::OnCreate();
    }
    bool Usable(const TapRecord& loaded) const override { return loaded.LevelNumber >= 1; }
};

} // namespace tiletap
