#pragma once
// What the level manager needs of the record that keeps the level number
// between scene loads. The template's save record (GameData) is one; a game
// that keeps its own record makes that record one too, and hands the level
// manager the way to reach it and to save it (LevelManager::LevelRecord).
#include <cstdint>
#include <functional>

class LevelNumberRecord {
public:
    virtual ~LevelNumberRecord() = default;
    // The level to play; 0 when the record has none yet (a fresh one), which
    // the level manager then fills with its starting number.
    virtual int32_t StoredLevelNumber() const = 0;
    virtual void StoreLevelNumber(int32_t levelNumber) = 0;
};

// How a level manager reaches its record: the live record (none while there
// is none) and how it is written. Unset, the template's save record
// (GlobalVariables::GameData) and its save controller.
struct LevelRecordLink {
    std::function<LevelNumberRecord*()> record;
    std::function<void()> save;
};
