/*
 * Turns slash-separated resource paths into JSON files below one folder, and reads, lists and
 * writes them. FileOf is the gate: it checks a path before joining it to the folder, and Load and
 * Store both go through it. Those two report failure by throwing ResourceError, whatever the cause
 * underneath, while Exists and List answer false or an empty list for an invalid path. The folder
 * is one setting shared by the whole process, so changing it redirects the calls that follow.
 */
#include "engine/platform/Resources.h"

#include "engine/platform/AtomicFile.h"
#include "engine/platform/JsonText.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace engine {

namespace fs = std::filesystem;

namespace {

// Being local to the function, the setting is initialised on first use, so it is ready even for
// code that runs during static initialisation.
fs::path& FolderSetting() {
    static fs::path folder = Resources::DefaultFolder();
    return folder;
}

// Trims the end alone: "Levels//" becomes "Levels" and "/" becomes empty, which List takes as the
// folder itself. A leading slash before a name stays, and IsValidPath then refuses it.
std::string_view TrimSlashes(std::string_view path) {
    while (!path.empty() && path.back() == '/')
        path.remove_suffix(1);
    return path;
}

// True when `path` is `root` or lies below it; both resolved.
bool IsInside(const fs::path& path, const fs::path& root) {
    // An empty root is what a failed canonical returns. Without this line the loop would not run
    // and every path would count as inside.
    if (root.empty()) return false;
    // Comparing part by part, not as text, keeps "/data/Resources2" from passing as inside
    // "/data/Resources".
    auto p = path.begin();
    for (auto r = root.begin(); r != root.end(); ++r, ++p) {
        if (r->empty()) continue; // a trailing separator
        if (p == path.end() || *p != *r) return false;
    }
    return true;
}

} // namespace

// The base class is initialised before the members, so the message is built while both arguments
// are still intact; the moves come after.
ResourceError::ResourceError(std::string resourcePath, fs::path file, const std::string& detail)
    : std::runtime_error("resource '" + resourcePath + "' (" + file.string() + "): " + detail),
      resourcePath_(std::move(resourcePath)), file_(std::move(file)) {}

fs::path Resources::DefaultFolder() {
    return fs::path(CASHIER_ASSETS_DIR) / "Resources";
}

const fs::path& Resources::Folder() {
    return FolderSetting();
}

void Resources::SetFolder(fs::path folder) {
    FolderSetting() = std::move(folder);
}

bool Resources::IsValidPath(std::string_view resourcePath) {
    if (resourcePath.empty()) return false;
    if (resourcePath.find('\\') != std::string_view::npos) return false;
    // A file name passed to the system as a C string would end at the NUL and name a different
    // file.
    if (resourcePath.find('\0') != std::string_view::npos) return false;
    size_t start = 0;
    // The bound includes the size itself so that a trailing slash is caught: in "a/" the second
    // part starts at 2, is empty and is refused. A leading slash likewise gives an empty first
    // part, which rules out absolute paths.
    while (start <= resourcePath.size()) {
        size_t end = resourcePath.find('/', start);
        if (end == std::string_view::npos) end = resourcePath.size();
        std::string_view part = resourcePath.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

fs::path Resources::FileOf(std::string_view resourcePath) {
    if (!IsValidPath(resourcePath))
        throw ResourceError(std::string(resourcePath), Folder(),
                            "not a valid resource path (it must be relative, with no empty, "
                            "'.' or '..' parts and no backslash)");
    // The extension is appended as text; replace_extension would turn "Level-1.5" into
    // "Level-1.json".
    return Folder() / (std::string(resourcePath) + std::string(kExtension));
}

bool Resources::Exists(std::string_view resourcePath) {
    // Checked first because FileOf would throw.
    if (!IsValidPath(resourcePath)) return false;
    std::error_code ec;
    return fs::is_regular_file(FileOf(resourcePath), ec);
}

nlohmann::json Resources::Load(std::string_view resourcePath) {
    fs::path file = FileOf(resourcePath);
    std::error_code ec;
    // symlink_status looks at the link itself, so a dangling link passes here and gets its own
    // message below instead of "no such record".
    if (!fs::exists(fs::symlink_status(file, ec)))
        throw ResourceError(std::string(resourcePath), file, "no such record");
    // A link may name a file within the folder, as a model file's may, and no other.
    const fs::path real = fs::canonical(file, ec);
    if (ec) throw ResourceError(std::string(resourcePath), file, "a link to nothing");
    // The folder is resolved too; otherwise one that is itself reached through a link would never
    // match the resolved file.
    if (!IsInside(real, fs::canonical(Folder(), ec)))
        throw ResourceError(std::string(resourcePath), file,
                            "a link out of the resources folder, which is not followed");
    std::vector<uint8_t> text;
    try {
        // A FIFO, device or directory is named as such.
        text = ReadWholeFile(real, kMaxRecordBytes);
    } catch (const std::exception& e) {
        throw ResourceError(std::string(resourcePath), file, e.what());
    }
    try {
        return ParseJsonText({reinterpret_cast<const char*>(text.data()), text.size()});
    } catch (const JsonTextError& e) {
        throw ResourceError(std::string(resourcePath), file,
                            std::string("malformed JSON: ") + e.what());
    }
}

std::vector<std::string> Resources::List(std::string_view folderPath) {
    folderPath = TrimSlashes(folderPath);
    fs::path folder = Folder();
    if (!folderPath.empty()) {
        if (!IsValidPath(folderPath)) return {};
        folder /= std::string(folderPath);
    }
    std::vector<std::string> found;
    std::error_code ec;
    // A folder that cannot be opened gives an empty range, so the result is an empty list, not an
    // exception.
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        std::error_code typeError;
        if (!entry.is_regular_file(typeError)) continue;
        const fs::path& file = entry.path();
        std::string stem = file.stem().string();
        // Names starting with a dot are half-written stores or editor files.
        if (file.extension() != kExtension || stem.empty() || stem.front() == '.') continue;
        // The folder is put back in front, so each result can be handed straight to Load.
        found.push_back(folderPath.empty() ? stem : std::string(folderPath) + "/" + stem);
    }
    // Directory order is unspecified. The sort compares characters, so "Level-10" comes before
    // "Level-2".
    std::sort(found.begin(), found.end());
    return found;
}

fs::path Resources::Store(std::string_view resourcePath, const nlohmann::json& record) {
    fs::path file = FileOf(resourcePath);
    fs::path folder = file.parent_path();
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec)
        throw ResourceError(std::string(resourcePath), file,
                            "cannot create folder: " + ec.message());

    std::string text;
    try {
        // The whole text is made and measured before the file is touched, so a record that fails
        // here leaves the previous one as it was.
        text = record.dump(4) + "\n";
    } catch (const nlohmann::json::exception& e) { // text that is not UTF-8 would not read back
        throw ResourceError(std::string(resourcePath), file,
                            std::string("not written: ") + e.what());
    }
    // The same limit is given to the reader in Load, so that Store does not leave a record too
    // large to load again.
    if (text.size() > kMaxRecordBytes)
        throw ResourceError(std::string(resourcePath), file,
                            "not written: " + std::to_string(text.size()) +
                                " bytes is more than the " + std::to_string(kMaxRecordBytes) +
                                " a record may have");
    try {
        WriteFileAtomically(file, {reinterpret_cast<const uint8_t*>(text.data()), text.size()});
    } catch (const std::exception& e) {
        throw ResourceError(std::string(resourcePath), file,
                            std::string("cannot write: ") + e.what());
    }
    return file;
}

} // namespace engine
