#pragma once
// A level number kept in the preference store (not used by the game, whose
// level number lives in the save record).
#include <cstdint>
#include <string>

namespace Quorlan::SaveLoadManager {

class PlayerPrefManager {
public:
    std::string _levelProgressionKey = "CurrentLevel";

    // The stored level; when there is none, stores and returns 1.
    int32_t LoadLevelProgress();
    void SaveLevelProgress(int32_t level);
};

} // namespace Quorlan::SaveLoadManager
