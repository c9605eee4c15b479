#pragma once
// The save store as the game sees it: save any record under a file name,
// load a record of a given type. Records are passed type-erased so that the
// interface can be implemented, forwarded and replaced in tests.
#include "template/save_load/DataManager.h"

#include <memory>
#include <string>

namespace Quorlan::SaveLoadManager {

// Any record, with the way to save it.
class AnyRecord {
public:
    template <engine::nrbf::Record T>
    AnyRecord(const T& record) // NOLINT: implicit, so that Save(record, name) reads naturally
        : record_(&record), save_([](DataManager& manager, const void* r, const std::string& name) {
              manager.SaveData(*static_cast<const T*>(r), name);
          }) {}

    void SaveWith(DataManager& manager, const std::string& fileName) const {
        save_(manager, record_, fileName);
    }

private:
    const void* record_;
    void (*save_)(DataManager&, const void*, const std::string&);
};

// A record type, with the way to load it.
struct RecordKind {
    std::shared_ptr<void> (*load)(DataManager&, const std::string& fileName);

    template <engine::nrbf::Record T> static const RecordKind& Of() {
        static const RecordKind kind{[](DataManager& manager, const std::string& fileName) {
            return std::shared_ptr<void>(manager.LoadData<T>(fileName));
        }};
        return kind;
    }
};

class IDataManagerFacade {
public:
    virtual ~IDataManagerFacade() = default;

    virtual void Save(const AnyRecord& data, const std::string& fileName) = 0;
    virtual std::shared_ptr<void> Load(const RecordKind& kind, const std::string& fileName) = 0;

    template <engine::nrbf::Record T> std::shared_ptr<T> Load(const std::string& fileName) {
        return std::static_pointer_cast<T>(Load(RecordKind::Of<T>(), fileName));
    }
};

} // namespace Quorlan::SaveLoadManager
