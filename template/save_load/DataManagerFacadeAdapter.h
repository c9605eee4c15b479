/*
 * Passes the type-erased arguments on unchanged, so Load<T> called here ends in the inner facade's
 * DataManager.
 */
#pragma once
// Forwards every call to the DataManagerFacade it owns.
#include "template/save_load/DataManagerFacade.h"

class DataManagerFacadeAdapter : public Quorlan::SaveLoadManager::IDataManagerFacade {
public:
    Quorlan::SaveLoadManager::DataManagerFacade Facade;

    using IDataManagerFacade::Load;
    // data points to the caller's record, so it is forwarded within this call and not kept.
    void Save(const Quorlan::SaveLoadManager::AnyRecord& data,
              const std::string& fileName) override {
        Facade.Save(data, fileName);
    }
    std::shared_ptr<void> Load(const Quorlan::SaveLoadManager::RecordKind& kind,
                               const std::string& fileName) override {
        return Facade.Load(kind, fileName);
    }
};
