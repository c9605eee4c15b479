/*
 * Turns a resource failure while loading a record into a ContentError, and supplies the file names
 * and quoted excerpts that error messages are built from.
 */
#include "engine/platform/ContentReading.h"

#include "engine/core/Log.h"
#include "engine/platform/Resources.h"

namespace engine {

namespace {
std::string Message(const std::filesystem::path& file, const std::string& field,
                    const std::string& problem) {
    std::string text;
    if (!file.empty()) text += file.string() + ": ";
    if (!field.empty()) text += field + ": ";
    return text + problem;
}
} // namespace

// The base class is initialised first, so Message reads file and field before they are moved into
// the members.
ContentError::ContentError(std::filesystem::path file, std::string field,
                           const std::string& problem)
    : std::runtime_error(Message(file, field, problem)), file_(std::move(file)),
      field_(std::move(field)), problem_(problem) {}

namespace content {

std::string Shown(const std::string& text) {
    std::string shown(1, '\'');
    shown.append(Log::Excerpt(text, 40)).push_back('\'');
    return shown;
}

std::filesystem::path FileOf(std::string_view resourcePath) {
    try {
        return Resources::FileOf(resourcePath);
    } catch (const ResourceError&) {
        // An unresolved path stands in for the file, so naming it in a message raises no second
        // ResourceError.
        return std::string(resourcePath);
    }
}

nlohmann::json LoadRecord(std::string_view resourcePath) {
    try {
        return Resources::Load(resourcePath);
    } catch (const ResourceError& e) {
        // With file and field empty, Message adds no prefix and File() returns an empty path.
        throw ContentError({}, "", e.what()); // the message names the record and its file
    }
}

} // namespace content
} // namespace engine
