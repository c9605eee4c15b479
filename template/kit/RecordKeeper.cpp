/*
 * Writes the log lines of the record keeper template, which calls them when a file name is missing
 * or a load or save fails. Only a failed load touches the disk here: the file is moved aside, and
 * the outcome becomes the end of the logged line.
 */
#include "template/kit/RecordKeeper.h"

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "template/save_load/DataManager.h"

#include <filesystem>

namespace kit {
namespace {

constexpr size_t kDamagedRecordCopiesKept = 3;

// Moves the unreadable file out of the way of the fresh record, so that the
// next save does not write over what may still be recovered by hand.
std::string SetUnreadableFileAside(const std::string& fileName) {
    const auto path = Quorlan::SaveLoadManager::DataManager::PathFor(fileName);
    // With an error code passed, a failed check gives false instead of throwing. A path that is no
    // regular file adds nothing to the log line.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return "";
    try {
        return "; the file was set aside as " +
               engine::SetFileAside(path, "damaged", kDamagedRecordCopiesKept).string();
    } catch (const std::exception& e) {
        // The failure becomes text, not an exception, so the keeper still reaches its fresh
        // record.
        return std::string("; the file cannot be set aside: ") + e.what();
    }
}

} // namespace

void ReportUnreadableRecord(const engine::Object& keeper, const std::string& fileName,
                            const std::exception& error) {
    const std::string aside = SetUnreadableFileAside(fileName);
    engine::Log::Error("Record keeper " + keeper.name + ": " + fileName +
                       " cannot be read, starting afresh: " + error.what() + aside);
}

void ReportFailedSave(const engine::Object& keeper, const std::string& fileName,
                      const std::exception& error) {
    engine::Log::Error("Record keeper " + keeper.name + ": " + fileName +
                       " cannot be saved, the record stays in memory: " + error.what());
}

void ReportMissingFileName(const engine::Object& keeper) {
    engine::Log::Error("Record keeper " + keeper.name +
                       " has no file name: its record is neither loaded nor saved");
}

} // namespace kit
