#pragma once
// Keeps a game's own save record: loads it when created (a fresh record when
// there is no file yet; when the file cannot be read, that is logged, the file
// is set aside beside it and a fresh record starts), saves it on request and
// when the application pauses or quits. A failed save is logged and play goes
// on with the record in memory; the next save tries again.
//
//   class Progress : public kit::RecordKeeper<MyRecord> { ... };   // fileName = "MyGame"
//   kit::KeepLevelNumberIn(*levels, *progress);  // when MyRecord is a LevelNumberRecord
#include "engine/core/Component.h"
#include "template/levels/LevelManager.h"
#include "template/save_load/DataManagerFacade.h"
#include "template/save_load/LevelNumberRecord.h"

#include <exception>
#include <memory>
#include <string>
#include <type_traits>

namespace kit {

// The log lines of a keeper; the unreadable file is set aside first.
void ReportUnreadableRecord(const engine::Object& keeper, const std::string& fileName,
                            const std::exception& error);
void ReportFailedSave(const engine::Object& keeper, const std::string& fileName,
                      const std::exception& error);
void ReportMissingFileName(const engine::Object& keeper);

template <engine::nrbf::Record R> class RecordKeeper : public engine::Component {
public:
    // The record is "<data directory>/<fileName>.qrln".
    std::string fileName;
    std::shared_ptr<R> record = std::make_shared<R>();

    // False, logged, when the file cannot be written.
    bool Save() {
        if (fileName.empty()) {
            ReportMissingFileName(gameObject());
            return false;
        }
        try {
            store_.Save(*record, fileName);
            return true;
        } catch (const std::exception& e) {
            ReportFailedSave(gameObject(), fileName, e);
            return false;
        }
    }

protected:
    // Whether a record read from the file can be played; one that cannot is
    // treated as damaged.
    virtual bool Usable(const R& /*loaded*/) const { return true; }

    void OnCreate() override { record = Load(); }
    void OnApplicationPause(bool paused) override {
        if (paused) Save();
    }
    void OnApplicationQuit() override { Save(); }

private:
    std::shared_ptr<R> Load() {
        if (fileName.empty()) {
            ReportMissingFileName(gameObject());
            return std::make_shared<R>();
        }
        try {
            std::shared_ptr<R> loaded = store_.template Load<R>(fileName);
            if (loaded && Usable(*loaded)) return loaded;
            throw std::runtime_error("the record it holds cannot be played");
        } catch (const Quorlan::SaveLoadManager::MissingSaveFile&) {
            // A first start.
        } catch (const std::exception& e) {
            ReportUnreadableRecord(gameObject(), fileName, e);
        }
        return std::make_shared<R>();
    }

    Quorlan::SaveLoadManager::DataManagerFacade store_;
};

// The level manager keeps its level number in the keeper's record, and saves
// through the keeper, instead of in the template's save record.
template <class R> void KeepLevelNumberIn(LevelManager& levels, RecordKeeper<R>& keeper) {
    static_assert(std::is_base_of_v<LevelNumberRecord, R>,
                  "the keeper's record must be a LevelNumberRecord to keep the level number");
    engine::Handle<RecordKeeper<R>> kept = &keeper;
    levels.LevelRecord.record = [kept]() -> LevelNumberRecord* {
        return kept ? kept->record.get() : nullptr;
    };
    levels.LevelRecord.save = [kept] {
        if (kept) kept->Save();
    };
}

} // namespace kit
