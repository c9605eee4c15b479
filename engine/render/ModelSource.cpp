#include "engine/render/ModelSource.h"

#include "engine/platform/AtomicFile.h"

#include <sys/stat.h>

namespace engine {

namespace fs = std::filesystem;

namespace {

// True when `path` is `root` or lies below it; both resolved.
bool IsInside(const fs::path& path, const fs::path& root) {
    auto p = path.begin();
    for (auto r = root.begin(); r != root.end(); ++r, ++p) {
        if (r->empty()) continue; // a trailing separator
        if (p == path.end() || *p != *r) return false;
    }
    return true;
}

} // namespace

ModelSource::ModelSource(fs::path root, std::size_t budget)
    : mayReadFiles_(!root.empty()), remaining_(budget) {
    std::error_code error;
    // A folder that is not there holds no file, whatever its name resolves to.
    if (mayReadFiles_) root_ = fs::canonical(root, error);
    if (error) mayReadFiles_ = false;
}

std::string ModelSource::Read(const fs::path& file) {
    if (!mayReadFiles_) throw ModelSourceError("names a file, but no folder may be read");
    std::error_code error;
    const fs::path real = fs::canonical(file, error);
    if (error) throw ModelSourceError("cannot be found");
    if (!IsInside(real, root_)) throw ModelSourceError("is outside the resources folder");
    // The kind first: opening a FIFO or a device to look at it may block.
    struct stat info {};
    if (::stat(real.c_str(), &info) != 0) throw ModelSourceError("cannot be found");
    if (!S_ISREG(info.st_mode)) throw ModelSourceError("is not a regular file");
    if (std::size_t(info.st_size) > remaining_)
        throw ModelSourceError("is " + std::to_string(info.st_size) +
                               " bytes, more than the model's " + std::to_string(remaining_) +
                               " bytes left");
    std::vector<uint8_t> bytes;
    try {
        bytes = ReadWholeFile(real, remaining_);
    } catch (const std::exception&) {
        throw ModelSourceError("cannot be read");
    }
    remaining_ -= bytes.size();
    return std::string(bytes.begin(), bytes.end());
}

void ModelSource::Spend(std::size_t bytes) {
    if (bytes > remaining_)
        throw ModelSourceError("holds more than the " + std::to_string(remaining_) +
                               " bytes a model may have left");
    remaining_ -= bytes;
}

} // namespace engine
