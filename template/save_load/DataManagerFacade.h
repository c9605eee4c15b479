/*
 * Implements the type-erased save interface with one DataManager held by value, so both operations
 * go through the same instance.
 */
#pragma once
// The save store's facade over its DataManager.
#include "template/save_load/IDataManagerFacade.h"

namespace Quorlan::SaveLoadManager {

class DataManagerFacade : public IDataManagerFacade {
public:
    Quorlan::SaveLoadManager::DataManager DataManager;

    using IDataManagerFacade::Load;
    void Save(const AnyRecord& data, const std::string& fileName) override;
    // Overriding Load hides the base's Load<T>(fileName); the using-declaration keeps it callable
    // on this class.
    std::shared_ptr<void> Load(const RecordKind& kind, const std::string& fileName) override;
};

} // namespace Quorlan::SaveLoadManager
