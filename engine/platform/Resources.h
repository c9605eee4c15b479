#pragma once
// Data records loaded by resource path from the resources folder, stored as
// JSON files: "LevelScriptable/Level-7" is <folder>/LevelScriptable/Level-7.json.
// The folder is a setting; by default it is the project's assets/Resources.
#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A record that is missing, unreadable, malformed or cannot be written.
class ResourceError : public std::runtime_error {
public:
    ResourceError(std::string resourcePath, std::filesystem::path file, const std::string& detail);
    const std::string& ResourcePath() const { return resourcePath_; }
    const std::filesystem::path& File() const { return file_; }

private:
    std::string resourcePath_;
    std::filesystem::path file_;
};

class Resources {
public:
    static std::filesystem::path DefaultFolder();
    static const std::filesystem::path& Folder();
    static void SetFolder(std::filesystem::path folder);

    // A resource path is relative and made of plain names: no empty part, ".", ".."
    // or backslash, so that it can never name a file outside the folder.
    static bool IsValidPath(std::string_view resourcePath);
    // The file of a record; throws ResourceError for an invalid path.
    static std::filesystem::path FileOf(std::string_view resourcePath);

    static bool Exists(std::string_view resourcePath);
    // Throws ResourceError naming the path and the reason (missing, parse error).
    static nlohmann::json Load(std::string_view resourcePath);
    // Resource paths of the records directly in `folderPath`, sorted by name.
    static std::vector<std::string> List(std::string_view folderPath);
    // Writes the record atomically (a new file in the same folder, flushed, then
    // renamed over the old one) and returns its file. Throws ResourceError.
    static std::filesystem::path Store(std::string_view resourcePath, const nlohmann::json& record);

    static constexpr std::string_view kExtension = ".json";
    // A record is a few kilobytes; a file beyond this is refused unread.
    static constexpr size_t kMaxRecordBytes = size_t(16) << 20;
};

} // namespace engine
