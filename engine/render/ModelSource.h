#pragma once
// Where the bytes of a model come from. A model file and every file it names
// (buffers, images) must be regular files inside one folder, the assets'
// resources folder, once links are resolved; all of them together, with the
// data the model carries inline, stay within one budget of bytes. Whatever a
// file is (a FIFO, a device, a link out of the folder), it is looked at before
// it is opened, so that nothing blocks and nothing outside is read.
#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace engine {

// A fault of one file, in words: "is outside the resources folder".
class ModelSourceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ModelSource {
public:
    // `root` empty (a model from memory), or a folder that is not there: no file
    // may be read.
    ModelSource(std::filesystem::path root, std::size_t budget);

    // The whole of `file`. Throws ModelSourceError.
    std::string Read(const std::filesystem::path& file);
    // Counts bytes the model carries inline (data URIs, a .glb's own chunk).
    // Throws ModelSourceError when the budget is spent.
    void Spend(std::size_t bytes);

    std::size_t Remaining() const { return remaining_; }

private:
    bool mayReadFiles_;
    std::filesystem::path root_; // resolved
    std::size_t remaining_;
};

} // namespace engine
