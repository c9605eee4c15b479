/*
 * Maps a save name to its path and moves the bytes to and from disk under one size limit, while
 * the header's templates encode and decode around it.
 */
#include "template/save_load/DataManager.h"

#include "engine/platform/AtomicFile.h"
#include "engine/platform/DataDirectory.h"

#include <string>

namespace Quorlan::SaveLoadManager {

std::filesystem::path DataManager::PathFor(const std::string& fileName) {
    return engine::DataDirectory::Get() / (fileName + ".qrln");
}

// A file ReadFile refuses would cost the player the record at the next start.
void DataManager::CheckWritable(std::span<const uint8_t> bytes, const std::filesystem::path& path) {
    // Exactly 1,048,576 bytes still pass; one more throws before the old file is touched.
    if (bytes.size() > kMaxFileBytes)
        throw std::runtime_error(path.string() + ": not written, as " +
                                 std::to_string(bytes.size()) + " bytes is more than the " +
                                 std::to_string(kMaxFileBytes) + " a save file may have");
}

void DataManager::WriteFile(const std::string& fileName, std::span<const uint8_t> bytes) {
    CheckWritable(bytes, PathFor(fileName));
    engine::WriteFileAtomically(PathFor(fileName), bytes);
}

std::vector<uint8_t> DataManager::ReadFile(const std::string& fileName) {
    const auto path = PathFor(fileName);
    std::error_code error;
    // Tested before reading so that a first start gets its own exception type.
    if (!std::filesystem::exists(path, error))
        throw MissingSaveFile("save file " + path.string() + " does not exist");
    return engine::ReadWholeFile(path, kMaxFileBytes);
}

std::string DataManager::ErrorText(const engine::nrbf::DecodeError& e) {
    // DecodeError adds " at byte N" itself; keep only what came before it.
    std::string text = e.what();
    // The last match is the one DecodeError added: "bad tag at byte 12" becomes "bad tag", and
    // LoadData's new error appends the offset again.
    const auto at = text.rfind(" at byte ");
    return at == std::string::npos ? text : text.substr(0, at);
}

} // namespace Quorlan::SaveLoadManager
