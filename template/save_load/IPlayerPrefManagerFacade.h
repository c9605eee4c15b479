/*
 * Interface for reading and writing one integer level, so callers need not know the storage.
 */
#pragma once
#include <cstdint>

namespace Quorlan::SaveLoadManager {

class IPlayerPrefManagerFacade {
public:
    virtual ~IPlayerPrefManagerFacade() = default;
    virtual int32_t LoadLevelProgress() = 0;
    virtual void SaveLevelProgress(int32_t level) = 0;
};

} // namespace Quorlan::SaveLoadManager
