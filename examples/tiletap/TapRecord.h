#pragma once
// The tap game's own save record, kept by the template's save store in
// "TileTap.qrln": the level to play and the taps spent so far.
#include "engine/serialization/Record.h"
#include "template/save_load/LevelNumberRecord.h"

#include <cstdint>
#include <string_view>

namespace tiletap {

class TapRecord : public LevelNumberRecord {
public:
    int32_t LevelNumber = 1;
    int32_t TotalTaps = 0;

    int32_t StoredLevelNumber() const override { return LevelNumber; }
    void StoreLevelNumber(int32_t levelNumber) override { LevelNumber = levelNumber; }

    static constexpr std::string_view ClassName = "TileTap.TapRecord";
    static constexpr auto Fields() {
        using engine::nrbf::Field;
        return std::tuple{Field("LevelNumber", &TapRecord::LevelNumber),
                          Field("TotalTaps", &TapRecord::TotalTaps)};
    }
};

} // namespace tiletap
