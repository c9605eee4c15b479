#pragma once
// A file that is not a well-formed object graph of the expected shape. The
// message says what is wrong and at which byte.
#include <cstddef>
#include <stdexcept>
#include <string>

namespace engine::nrbf {

class DecodeError : public std::runtime_error {
public:
    DecodeError(const std::string& what, size_t offset)
        : std::runtime_error(what + " at byte " + std::to_string(offset)), offset_(offset) {}
    size_t Offset() const { return offset_; }

private:
    size_t offset_;
};

// A well-formed file of a newer kind than this program reads: a newer format
// version, or a record with members this program does not know. It is no
// damage: a newer program wrote it, and it must be kept as it is.
class NewerFormatError : public DecodeError {
public:
    using DecodeError::DecodeError;
};

} // namespace engine::nrbf
