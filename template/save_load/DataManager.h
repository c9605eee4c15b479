#pragma once
// Writes a record graph to its file in the data directory and reads it back.
// The file for a name is "<data directory>/<name>.qrln"; it is replaced
// atomically, so a crash while saving leaves the old or the new record.
#include "engine/serialization/Serialization.h"
#include "template/save_load/SaveLibrary.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace Quorlan::SaveLoadManager {

// No file for the name yet: what every first start meets, not a fault.
struct MissingSaveFile : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class DataManager {
public:
    template <engine::nrbf::Record T>
    void SaveData(const T& gameData, const std::string& fileName) {
        WriteFile(fileName, engine::nrbf::Encode(gameData, kSaveLibraryName));
    }

    // The root as a T; none for a null root. Throws MissingSaveFile when there is
    // no file yet, NewerFormatError when a newer program wrote it, another
    // exception when it is damaged or holds another class; the message names the file.
    template <engine::nrbf::Record T> std::shared_ptr<T> LoadData(const std::string& fileName) {
        const auto bytes = ReadFile(fileName);
        try {
            return engine::nrbf::Decode<T>(bytes);
        } catch (const engine::nrbf::NewerFormatError& e) {
            throw engine::nrbf::NewerFormatError(PathFor(fileName).string() + ": " + ErrorText(e),
                                                 e.Offset());
        } catch (const engine::nrbf::DecodeError& e) {
            throw engine::nrbf::DecodeError(PathFor(fileName).string() + ": " + ErrorText(e),
                                            e.Offset());
        }
    }

    static std::filesystem::path PathFor(const std::string& fileName);
    // A save record is about 2 KB; a larger file is refused unread.
    static constexpr size_t kMaxFileBytes = size_t(1) << 20;
    // Throws, naming `path`, for bytes the reader would refuse: such a record
    // is not written, so the last good file stays readable.
    static void CheckWritable(std::span<const uint8_t> bytes, const std::filesystem::path& path);

private:
    static void WriteFile(const std::string& fileName, std::span<const uint8_t> bytes);
    static std::vector<uint8_t> ReadFile(const std::string& fileName);
    static std::string ErrorText(const engine::nrbf::DecodeError& e);
};

} // namespace Quorlan::SaveLoadManager
